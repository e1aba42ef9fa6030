// fate_test.cpp -- life50-board fate and long runs as a program, checked by running generations
#include "automaton/board.h"
#include "automaton/boardformat.h"
#include "tests/support/testsupport.h"
#include "tests/tools/toolfixture.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

class FateToolTest : public ToolFolderTest {
protected:
    // The field after count generations, by `life50-board run`.
    std::string FieldAfter(uint64_t count) const {
        EXPECT_EQ(Tool({"run", std::to_string(count), "start.l50", "at.l50"}).Status, 0);
        const BoardType board = Load("at.l50");
        std::string field;
        for (int c = 2; c <= 51; c++)
            for (int r = 2; r <= 51; r++) field += char(board(c, r));
        return field;
    }
};

BoardType Cells(std::initializer_list<std::pair<int, int>> live) {
    BoardType board{};
    for (const auto& [c, r] : live) board(c, r) = 1;
    return board;
}

BoardType Stripes(int extraColumn) {
    BoardType board{};
    for (int r = 2; r <= 51; r += 2)
        for (int c = 2; c <= 51; c++) board(c, r) = 1;
    if (extraColumn > 0) board(extraColumn, 31) = 1;
    return board;
}

struct FateCase {
    const char* Name;
    BoardType Start;
    const char* Report; // both lines, as printed
    uint64_t Transient, Period;
};

// Test lists and failures show the case, not its 2704 board bytes.
void PrintTo(const FateCase& c, std::ostream* out) {
    *out << c.Name;
}

const FateCase FateCases[] = {
    {"Empty",
     {},
     "dies out after 0 generations\npopulation 0 at the start, 0 after 0 generations\n",         0,
     1                                                                                               },
    {"SingleCell",       Cells({{20, 20}}),
     "dies out after 1 generation\npopulation 1 at the start, 0 after 1 generation\n",           1, 1},
    {"PairAndStrayCell", Cells({{20, 20}, {21, 21}, {40, 8}}),
     "period 2 after 1 generation\npopulation 3 at the start, 2 after 1 generation\n",           1, 2},
    {"Stripes",          Stripes(0),
     "still life after 0 generations\npopulation 1250 at the start, 1250 after 0 generations\n", 0,
     1                                                                                               },
    {"StripesAndACell",  Stripes(30),
     "still life after 1 generation\npopulation 1251 at the start, 1250 after 1 generation\n",   1,
     1                                                                                               },
};

class FateReportTest : public FateToolTest, public testing::WithParamInterface<FateCase> {};

// The report, then what it claims, with run: the field at T is the field at T + P, and the
// field at T - 1 is not the field at T - 1 + P.
TEST_P(FateReportTest, ReportsWhatRunShows) {
    const FateCase& expected = GetParam();
    Save("start.l50", expected.Start);
    const ProgramRun fate = Tool({"fate", "start.l50"});
    ASSERT_EQ(fate.Status, 0);
    EXPECT_EQ(fate.Output, expected.Report);
    const uint64_t t = expected.Transient, p = expected.Period;
    EXPECT_EQ(FieldAfter(t), FieldAfter(t + p));
    if (t > 0) {
        EXPECT_NE(FieldAfter(t - 1), FieldAfter(t - 1 + p));
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, FateReportTest, testing::ValuesIn(FateCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FateToolTest, NoCycleWithinTheLimit) {
    BoardType soup{};
    std::mt19937 random(8);
    for (int c = 2; c <= 51; c++)
        for (int r = 2; r <= 51; r++) soup(c, r) = random() & 1;
    Save("soup.l50", soup);
    int population = 0;
    for (uint8_t cell : soup.Cells) population += cell;
    const ProgramRun fate = Tool({"fate", "soup.l50", "--max", "5000"});
    ASSERT_EQ(fate.Status, 0);
    EXPECT_EQ(fate.Output, "no cycle within 5000 generations\npopulation " +
                               std::to_string(population) + " at the start\n");
}

// A run far past the cycle gives the board of the count a whole number of periods nearer,
// ring and corners included, and at once.
TEST_F(FateToolTest, RunJumpsWholePeriods) {
    BoardType start = Cells({
        {20, 20},
        {21, 21},
        {40, 8 }
    }); // T 1, P 2
    start(1, 52)    = 9;
    Save("start.l50", start);
    ASSERT_EQ(Tool({"run", "9223372036854775807", "start.l50", "far.l50"}).Status, 0);
    ASSERT_EQ(Tool({"run", "3", "start.l50", "near.l50"}).Status, 0);
    EXPECT_EQ(ReadBytes(Path("far.l50")), ReadBytes(Path("near.l50")));
    EXPECT_NE(ReadBytes(Path("far.l50")), ReadBytes(Path("start.l50")));
}

TEST_F(FateToolTest, WrongCommandLines) {
    Save("b.l50", {});
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"fate"  },
             {        "fate",   "b.l50", "--max", "-1"},
             {    "fate",            "b.l50", "--max", "1e6"},
             { "fate","b.l50", "b.l50"},
             {"fate",           "b.l50", "--period"}
    })
        EXPECT_EQ(Tool(args).Status, 2) << args.back();
    EXPECT_EQ(Tool({"fate", "missing.l50"}).Status, 1);
}

} // namespace
