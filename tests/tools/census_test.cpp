// census_test.cpp -- the census's boards, and life50-board census as a program: the same
// answer for any -j and any shards, and every line's board made again by new
#include "tools/board/census.h"
#include "tools/board/soup.h"

#include "tests/support/testsupport.h"
#include "tests/tools/toolfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

TEST(SplitMix64, FollowsThePublishedSequence) {
    uint64_t state = 0;
    EXPECT_EQ(SplitMix64(state), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(SplitMix64(state), 0x6E789E6AA1B965F4ull);
}

struct DensityCase {
    const char* Text;
    bool Taken;
    uint64_t Threshold;
};

TEST(ParseDensity, TakesFractionsZeroToOneOnIntegers) {
    const DensityCase cases[] = {
        {"0",            true,  0             },
        {"1",            true,  DensityOne    },
        {"1.000000000",  true,  DensityOne    },
        {"0.5",          true,  DensityOne / 2},
        {".25",          true,  DensityOne / 4},
        {"0.1",          true,  429496729     }, // 2^32 / 10, rounded down
        {"0.000000001",  true,  4             },
        {"1.5",          false, 0             },
        {"1.000000001",  false, 0             },
        {"2",            false, 0             },
        {"-0.1",         false, 0             },
        {"0.1234567891", false, 0             }, // ten decimals
        {"",             false, 0             },
        {".",            false, 0             },
        {"0.5x",         false, 0             },
        {"1e-3",         false, 0             },
        {"0.+5",         false, 0             },
    };
    for (const DensityCase& c : cases) {
        uint64_t threshold = 12345;
        EXPECT_EQ(ParseDensity(c.Text, threshold), c.Taken) << c.Text;
        EXPECT_EQ(threshold, c.Taken ? c.Threshold : 12345) << c.Text;
    }
}

// Field cells alive, and the smallest rectangle around them in board columns and rows.
struct LiveBox {
    int Live = 0, C1 = 99, R1 = 99, C2 = 0, R2 = 0;
};

LiveBox LiveBoxOf(const BoardType& board) {
    LiveBox box;
    for (int c = 1; c <= BoardSize; c++)
        for (int r = 1; r <= BoardSize; r++) {
            if (board(c, r) == 0) continue;
            EXPECT_TRUE(c >= 2 && c <= 51 && r >= 2 && r <= 51) << "ring byte at " << c << "," << r;
            box.Live++;
            box = {box.Live, std::min(box.C1, c), std::min(box.R1, r), std::max(box.C2, c),
                   std::max(box.R2, r)};
        }
    return box;
}

TEST(MakeSoup, FillsTheCentredBoxAtTheDensity) {
    BoardType board;
    MakeSoup(3, 0, DensityOne, {10, 4}, board);
    const LiveBox full = LiveBoxOf(board);
    // As import centres a 10 x 4 pattern: readout column 21, row 24 at the top left.
    EXPECT_EQ(full.Live, 40);
    EXPECT_EQ(full.C1, 22);
    EXPECT_EQ(full.R1, 25);
    EXPECT_EQ(full.C2, 31);
    EXPECT_EQ(full.R2, 28);
    MakeSoup(3, 0, 0, {}, board);
    EXPECT_EQ(LiveBoxOf(board).Live, 0);
    MakeSoup(3, 0, DensityOne * 3 / 10, {}, board);
    const int live = LiveBoxOf(board).Live;
    EXPECT_GT(live, 650);
    EXPECT_LT(live, 850);
}

TEST(MakeSoup, EachSeedAndIndexItsOwnBoard) {
    BoardType a, b, c, again;
    MakeSoup(1, 0, DensityOne / 2, {}, a);
    MakeSoup(1, 1, DensityOne / 2, {}, b);
    MakeSoup(2, 0, DensityOne / 2, {}, c);
    MakeSoup(1, 0, DensityOne / 2, {}, again);
    EXPECT_NE(FieldPopulation(a), 0);
    EXPECT_EQ(std::vector<uint8_t>(a.Cells, a.Cells + 2704),
              std::vector<uint8_t>(again.Cells, again.Cells + 2704));
    EXPECT_NE(std::vector<uint8_t>(a.Cells, a.Cells + 2704),
              std::vector<uint8_t>(b.Cells, b.Cells + 2704));
    EXPECT_NE(std::vector<uint8_t>(a.Cells, a.Cells + 2704),
              std::vector<uint8_t>(c.Cells, c.Cells + 2704));
}

TEST(MakeAllPattern, BitIAtColumnIModWRowIDivW) {
    // A 3 x 2 box centred: readout columns 24..26, rows 25..26, so board 25..27 and 26..27.
    const BoxSize box{3, 2};
    EXPECT_EQ(AllPatterns(box), 63u);
    for (int bit = 0; bit < 6; bit++) {
        BoardType board;
        MakeAllPattern(box, uint64_t(1) << bit, board);
        const LiveBox live = LiveBoxOf(board);
        EXPECT_EQ(live.Live, 1);
        EXPECT_EQ(live.C1, 25 + bit % 3) << bit;
        EXPECT_EQ(live.R1, 26 + bit / 3) << bit;
    }
    BoardType board;
    MakeAllPattern(box, 63, board);
    EXPECT_EQ(LiveBoxOf(board).Live, 6);
}

// The boards a census handed on, checked as they come: chunks in census order, none twice,
// none outside the run asked for.
struct Handed {
    uint64_t Next = 0, End = 0, Boards = 0;
    bool Gapless = true; // each chunk began where the one before ended

    CensusTake Take() {
        return [this](uint64_t first, const std::vector<BoardFate>& fates) {
            EXPECT_GE(first, Next) << "a chunk handed on out of order or twice";
            EXPECT_LE(first + fates.size(), End);
            Gapless = Gapless && first == Next;
            Next    = first + fates.size();
            Boards += fates.size();
        };
    }
};

// Run to the end on any number of threads, every board goes to take once, in order; stopped
// at its first look, the boards finished by then still all go, in order, gaps allowed.
TEST(RunCensus, HandsOnEachBoardOnceInOrder) {
    CensusPlan plan;
    plan.Count           = 1200;
    plan.Seed            = 9;
    plan.Threshold       = DensityOne / 2;
    plan.Limit           = 300;
    const uint64_t first = 100, end = plan.Count;
    for (int threads : {1, 2, 5}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        Handed whole{first, end};
        const uint64_t done =
            RunCensus(plan, first, end, threads, whole.Take(), [](uint64_t) { return false; });
        EXPECT_EQ(done, end - first);
        EXPECT_EQ(whole.Boards, done);
        EXPECT_TRUE(whole.Gapless);
        EXPECT_EQ(whole.Next, end);

        Handed stopped{first, end};
        const uint64_t part =
            RunCensus(plan, first, end, threads, stopped.Take(), [](uint64_t) { return true; });
        EXPECT_EQ(stopped.Boards, part);
    }
}

// One csv line of a census, taken apart.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// The csv lines of a census's output, its first and last lines (# ...) left out.
std::vector<std::string> CsvLines(const std::string& text) {
    std::vector<std::string> lines;
    for (const std::string& line : Lines(text))
        if (line.rfind('#', 0) != 0) lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class CensusToolTest : public ToolFolderTest {
protected:
    // A census of soups small and short enough for a test, with its options added.
    ProgramRun Soups(std::vector<std::string> more) const {
        std::vector<std::string> args = {"census", "--soups", "60",  "--density", "0.08", "--seed",
                                         "11",     "--box",   "7x6", "--max",     "300"};
        args.insert(args.end(), more.begin(), more.end());
        return Tool(args);
    }
    // What fate says of the board FILE, as a csv line's outcome and numbers would say it.
    std::string FateFields(const std::string& file, const std::string& max) const {
        const ProgramRun fate = Tool({"fate", file, "--max", max});
        EXPECT_EQ(fate.Status, 0);
        return fate.Output;
    }
};

TEST_F(CensusToolTest, SameOutputForEveryThreadCount) {
    const ProgramRun one = Soups({"--csv", "-j", "1"});
    ASSERT_EQ(one.Status, 0);
    ASSERT_EQ(CsvLines(one.Output).size(), 60u);
    for (const char* threads : {"2", "7", "16"}) {
        EXPECT_EQ(Soups({"--csv", "-j", threads}).Output, one.Output) << threads;
        EXPECT_EQ(Soups({"-j", threads}).Output, Soups({"-j", "1"}).Output) << threads;
    }
}

TEST_F(CensusToolTest, ShardsMakeUpTheWhole) {
    const std::string whole = Joined(CsvLines(Soups({"--csv"}).Output));
    const ProgramRun table  = Soups({});
    ASSERT_EQ(table.Status, 0);
    for (int shards : {1, 4, 7}) {
        std::string joined;
        std::vector<std::string> files;
        for (int k = 1; k <= shards; k++) {
            const std::string which = std::to_string(k) + "/" + std::to_string(shards);
            const ProgramRun shard  = Soups({"--shard", which});
            ASSERT_EQ(shard.Status, 0);
            // Which census, which shard, and that it ended well, around the csv lines.
            const std::vector<std::string> lines = Lines(shard.Output);
            const std::string boards = std::to_string(60 / shards + (k <= 60 % shards ? 1 : 0));
            ASSERT_GE(lines.size(), 2u);
            EXPECT_EQ(lines.front(), "# life50-board census shard " + which +
                                         " of: --soups 60 --density 0.08 --seed 11 --box 7x6 "
                                         "--max 300");
            EXPECT_EQ(lines.back(), "# complete: " + boards + " of " + boards + " boards done");
            joined += Joined(CsvLines(shard.Output));
            files.push_back("shard" + std::to_string(k) + ".csv");
            Put(files.back(), shard.Output);
        }
        EXPECT_EQ(joined, whole) << shards;
        // In any order, the shards' table is the whole census's.
        std::reverse(files.begin(), files.end());
        files.insert(files.begin(), {"census", "--merge"});
        const ProgramRun merged = Tool(files);
        EXPECT_EQ(merged.Status, 0);
        EXPECT_EQ(merged.Output, table.Output) << shards;
    }
}

// Every line's board made again by new: fate finds there what the census said.
TEST_F(CensusToolTest, NewRemakesEveryLinesBoard) {
    const std::string max  = "300";
    const ProgramRun soups = Soups({"--csv"});
    const ProgramRun all   = Tool({"census", "--all", "2x3", "--csv", "--max", max});
    ASSERT_EQ(all.Status, 0);
    std::vector<std::string> lines          = CsvLines(soups.Output);
    const std::vector<std::string> allLines = CsvLines(all.Output);
    ASSERT_EQ(allLines.size(), 63u);
    lines.insert(lines.end(), allLines.begin(), allLines.end());
    int checked = 0;
    for (size_t i = 0; i < lines.size(); i++) {
        const std::vector<std::string> f = Fields(lines[i]);
        ASSERT_EQ(f.size(), 6u) << lines[i];
        const std::string source      = f[0];
        std::vector<std::string> make = {"new", "b.l50", "--force"};
        if (source.rfind("soup:", 0) == 0) {
            make.insert(make.end(),
                        {"--soup", source.substr(5), "--density", "0.08", "--box", "7x6"});
        } else {
            ASSERT_EQ(source.rfind("all:2x3:", 0), 0u) << source;
            make.insert(make.end(), {"--all", source.substr(4)});
        }
        ASSERT_EQ(Tool(make).Status, 0) << lines[i];
        const std::string fate  = FateFields("b.l50", max);
        const std::string after = " after " + f[2] + (f[2] == "1" ? " generation" : " generations");
        if (f[1] == "none") {
            EXPECT_EQ(fate.rfind("no cycle within", 0), 0u) << lines[i] << "\n" << fate;
            EXPECT_NE(fate.find("population " + f[4] + " at the start"), std::string::npos);
            continue;
        }
        const std::string head = f[1] == "dies"    ? "dies out" + after
                                 : f[1] == "still" ? "still life" + after
                                                   : "period " + f[3] + after;
        EXPECT_EQ(fate, head + "\npopulation " + f[4] + " at the start, " + f[5] + after + "\n")
            << lines[i];
        checked++;
    }
    EXPECT_GT(checked, 5); // some boards settled, so the numbers were compared
}

TEST_F(CensusToolTest, CsvLinesExactly) {
    // A lone cell dies in one generation (one neighbour each around it).
    ProgramRun one = Tool({"census", "--all", "1x1", "--csv"});
    EXPECT_EQ(one.Status, 0);
    EXPECT_EQ(one.Output, "# life50-board census shard 1/1 of: --all 1x1 --max 1000000\n"
                          "all:1x1:1,dies,1,1,1,0\n"
                          "# complete: 1 of 1 boards done\n");
    // Files by name: a board of stripes is still; a glider on the torus never repeats within
    // 10 generations.
    BoardType stripes{};
    for (int r = 2; r <= 51; r += 2)
        for (int c = 2; c <= 51; c++) stripes(c, r) = 1;
    Save("stripes.l50", stripes);
    Put("glider.cells", ".O\n..O\nOOO\n");
    ProgramRun files = Tool({"census", "stripes.l50", "glider.cells", "--csv", "--max", "10"});
    EXPECT_EQ(files.Status, 0);
    const std::vector<std::string> lines = Lines(files.Output);
    ASSERT_EQ(lines.size(), 4u);
    // The names themselves stand for a digest in the first line.
    EXPECT_EQ(lines[0].rfind("# life50-board census shard 1/1 of: 2 files named to digest ", 0),
              0u);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 9), " --max 10");
    EXPECT_EQ(lines[1], "stripes.l50,still,0,1,1250,1250");
    EXPECT_EQ(lines[2], "glider.cells,none,,,5,");
    // Another file's name, another digest; the density as a census names it.
    Put("other.cells", ".O\n..O\nOOO\n");
    const ProgramRun other = Tool({"census", "stripes.l50", "other.cells", "--csv", "--max", "10"});
    EXPECT_NE(Lines(other.Output)[0], lines[0]);
    const ProgramRun density =
        Tool({"census", "--soups", "2", "--density", ".50", "--seed", "3", "--csv"});
    EXPECT_EQ(Lines(density.Output)[0], "# life50-board census shard 1/1 of: --soups 2 "
                                        "--density 0.5 --seed 3 --box 50x50 --max 1000000");
}

TEST_F(CensusToolTest, TableCountsEachOutcomeWithItsFirstBoard) {
    const ProgramRun csv   = Tool({"census", "--all", "2x2", "--csv", "--max", "500"});
    const ProgramRun table = Tool({"census", "--all", "2x2", "--max", "500"});
    ASSERT_EQ(table.Status, 0);
    // The table from the csv: counts and first sources by outcome.
    std::map<std::string, std::pair<int, std::string>> expected;
    for (const std::string& line : CsvLines(csv.Output)) {
        const std::vector<std::string> f = Fields(line);
        const std::string label          = f[1] == "dies"    ? "dies out"
                                           : f[1] == "still" ? "still life"
                                           : f[1] == "none"  ? "no cycle found"
                                                             : "period " + f[3];
        auto [row, fresh]                = expected.try_emplace(label, 0, f[0]);
        row->second.first++;
    }
    const std::vector<std::string> lines = Lines(table.Output);
    ASSERT_EQ(lines.size(), expected.size() + 2);
    EXPECT_EQ(lines[0], "census of 15 boards");
    for (size_t i = 2; i < lines.size(); i++) {
        // The label's words, then the count, the share and the first board.
        std::stringstream row(lines[i]);
        std::vector<std::string> words;
        for (std::string word; row >> word;) words.push_back(word);
        ASSERT_GE(words.size(), 4u) << lines[i];
        const std::string first = words.back(), share = words[words.size() - 2];
        const int count = std::stoi(words[words.size() - 3]);
        std::string label;
        for (size_t w = 0; w + 3 < words.size(); w++) label += (w ? " " : "") + words[w];
        ASSERT_TRUE(expected.count(label)) << lines[i];
        EXPECT_EQ(count, expected[label].first) << lines[i];
        EXPECT_EQ(first, expected[label].second) << lines[i];
        char shown[16];
        std::snprintf(shown, sizeof shown, "%.2f%%", 100.0 * count / 15);
        EXPECT_EQ(share, shown) << lines[i];
    }
}

} // namespace
