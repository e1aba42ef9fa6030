// longrun_test.cpp -- long runs and fates on the bits against the generations stepped one by one
#include "automaton/longrun.h"
#include "tests/support/sameboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Field = std::string; // the 2500 field bytes

Field FieldOf(const BoardType& board) {
    Field field;
    for (int c = 2; c <= 51; ++c)
        for (int r = 2; r <= 51; ++r) field += char(board(c, r));
    return field;
}

// The board n passes of the main loop on, one generation at a time.
BoardType Stepped(const BoardType& start, uint64_t n) {
    Board = start;
    for (uint64_t i = 0; i < n; ++i) {
        RefreshWrapBorder();
        NextGeneration();
    }
    return Board;
}

// How the field ends, by stepping and remembering every field: the first field seen again.
struct SteppedFate {
    bool Found;
    uint64_t Transient, Period;
};

SteppedFate StepToFate(const BoardType& start, uint64_t limit) {
    std::map<Field, uint64_t> seen;
    Board = start;
    for (uint64_t k = 0; k <= limit; ++k) {
        const auto [at, fresh] = seen.emplace(FieldOf(Board), k);
        if (!fresh) return {true, at->second, k - at->second};
        RefreshWrapBorder();
        NextGeneration();
    }
    return {false, 0, 0};
}

// Live field cells n generations on, stepped on the bits.
int PackedPopulationAt(const BoardType& start, uint64_t n) {
    PackedBoard packed;
    PackBoard(start, packed);
    PackedSteps(packed, n);
    return PackedPopulation(packed);
}

// Calls of a thousand generations each that any run or search here ends within, many times
// over: one that does not end fails in a second, not at the test's time-out.
constexpr int CallsMost = 10000;

BoardType RunOn(const BoardType& start, uint64_t count, LongRun& run) {
    Board = start;
    StartLongRun(run, count);
    int calls = 0;
    while (!AdvanceLongRun(run, 1000))
        if (++calls == CallsMost) {
            ADD_FAILURE() << "the run of " << count << " did not end in " << calls << " calls";
            break;
        }
    FinishLongRun(run);
    return Board;
}

FateSearch FateOf(const BoardType& start, uint64_t limit) {
    Board = start;
    FateSearch fate;
    StartFateSearch(fate, limit);
    int calls = 0;
    while (!AdvanceFateSearch(fate, 1000))
        if (++calls == CallsMost) {
            ADD_FAILURE() << "the search up to " << limit << " did not end in " << calls
                          << " calls";
            break;
        }
    return fate;
}

BoardType Cells(std::initializer_list<std::pair<int, int>> live) {
    BoardType board{};
    for (const auto& [c, r] : live) board(c, r) = 1;
    return board;
}

// Every other row alive: each live cell has its two row neighbours, each dead one six.
BoardType Stripes() {
    BoardType board{};
    for (int r = 2; r <= 51; r += 2)
        for (int c = 2; c <= 51; ++c) board(c, r) = 1;
    return board;
}

BoardType WithCell(BoardType board, int c, int r, uint8_t value = 1) {
    board(c, r) = value;
    return board;
}

// A busy field, the ring and corners holding 1s and other bytes, one field byte other too.
BoardType Soup(unsigned seed, int livePercent) {
    BoardType board{};
    std::mt19937 random(seed);
    for (uint8_t& cell : board.Cells) cell = int(random() % 100) < livePercent;
    board(1, 1) = board(52, 52) = 1;
    board(1, 52)                = 7;
    board(30, 1)                = 200;
    return board;
}

struct FateCase {
    const char* Name;
    BoardType Start;
    bool Found;
    uint64_t Transient, Period;
    int StartPopulation, EndPopulation;
};

// Test lists and failures show the case, not its 2704 board bytes.
void PrintTo(const FateCase& c, std::ostream* out) {
    *out << c.Name;
}

// clang-format off
const FateCase FateCases[] = {
    // name                         start                                 found  T  P  from  to
    {"EmptyDiesAtOnce",             {},                                   true,  0, 1, 0,    0},
    {"SingleCellDiesOut",           Cells({{20, 20}}),                    true,  1, 1, 1,    0},
    {"OtherByteAloneDiesOut",       WithCell({}, 20, 20, 9),              true,  1, 1, 0,    0},
    {"DiagonalPairFlips",           Cells({{20, 20}, {21, 21}}),          true,  0, 2, 2,    2},
    {"DiagonalPairAcrossTheWrap",   Cells({{51, 20}, {2, 21}}),           true,  0, 2, 2,    2},
    {"PairAndAStrayCell",           Cells({{20, 20}, {21, 21}, {40, 8}}), true,  1, 2, 3,    2},
    {"StripesStandStill",           Stripes(),                            true,  0, 1, 1250, 1250},
    {"StripesMendACell",            WithCell(Stripes(), 30, 31),          true,  1, 1, 1251, 1250},
    {"StripesWithAStaleCorner",     WithCell(Stripes(), 1, 1),            true,  0, 1, 1250, 1250},
    {"SoupFindsNoCycle",            Soup(3, 50),                          false, 0, 0, 0,    0},
};
// clang-format on

class FateTest : public ::testing::TestWithParam<FateCase> {};

// Each kind of ending, checked as a reader of the fate would: the field at T is the field at
// T + P, not so at T - 1, and no smaller period shows at T; the stepped search agrees.
TEST_P(FateTest, AsSteppingShowsIt) {
    const FateCase& expected  = GetParam();
    constexpr uint64_t Limit  = 400;
    const FateSearch fate     = FateOf(expected.Start, Limit);
    const SteppedFate stepped = StepToFate(expected.Start, Limit);
    ASSERT_EQ(fate.Found, expected.Found);
    ASSERT_EQ(stepped.Found, expected.Found);
    if (!expected.Found) return;
    EXPECT_EQ(fate.Transient, expected.Transient);
    EXPECT_EQ(fate.Period, expected.Period);
    EXPECT_EQ(stepped.Transient, expected.Transient);
    EXPECT_EQ(stepped.Period, expected.Period);
    EXPECT_EQ(fate.StartPopulation, expected.StartPopulation);
    EXPECT_EQ(fate.EndPopulation, expected.EndPopulation);

    const uint64_t t = fate.Transient, p = fate.Period;
    EXPECT_EQ(FieldOf(Stepped(expected.Start, t)), FieldOf(Stepped(expected.Start, t + p)));
    if (t > 0) {
        EXPECT_NE(FieldOf(Stepped(expected.Start, t - 1)),
                  FieldOf(Stepped(expected.Start, t - 1 + p)));
    }
    for (uint64_t shorter = 1; shorter < p; ++shorter)
        EXPECT_NE(FieldOf(Stepped(expected.Start, t)),
                  FieldOf(Stepped(expected.Start, t + shorter)));
}

INSTANTIATE_TEST_SUITE_P(Endings, FateTest, ::testing::ValuesIn(FateCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Every pattern of a 3 x 3 box, in the middle and over the corner where the wrap does not
// reach, against the stepped search: found or not within the limit, T and P alike.
TEST(FateSearch, EverySmallPatternAsStepped) {
    constexpr uint64_t Limit = 60;
    for (int corner : {20, 50})
        for (int mask = 0; mask < 512; ++mask) {
            BoardType start{};
            for (int i = 0; i < 9; ++i)
                if (mask >> i & 1)
                    start((corner + i % 3 - 2) % 50 + 2, (corner + i / 3 - 2) % 50 + 2) = 1;
            SCOPED_TRACE("box at " + std::to_string(corner) + ", mask " + std::to_string(mask));
            const FateSearch fate     = FateOf(start, Limit);
            const SteppedFate stepped = StepToFate(start, Limit);
            ASSERT_EQ(fate.Found, stepped.Found && stepped.Transient + stepped.Period <= Limit);
            if (!fate.Found) continue;
            EXPECT_EQ(fate.Transient, stepped.Transient);
            EXPECT_EQ(fate.Period, stepped.Period);
        }
}

// The plain working on the bits: every field kept with its generation, the first seen again
// giving T and P.
SteppedFate HashEveryField(const BoardType& start, uint64_t limit) {
    std::unordered_map<std::string, uint64_t> seen;
    PackedBoard packed;
    PackBoard(start, packed);
    for (uint64_t k = 0; k <= limit; ++k) {
        std::string field;
        for (int c = 1; c <= 50; ++c) {
            const uint64_t word = packed.Columns[c] & PackedFieldRows;
            field.append(reinterpret_cast<const char*>(&word), sizeof word);
        }
        const auto [at, fresh] = seen.emplace(std::move(field), k);
        if (!fresh) return {true, at->second, k - at->second};
        PackedSteps(packed, 1);
    }
    return {false, 0, 0};
}

// A soup of bits in a box in the middle, or over the whole field.
BoardType BoxSoup(std::mt19937& random, int side, int livePercent) {
    BoardType board{};
    const int from = 27 - side / 2;
    for (int c = from; c < from + side; ++c)
        for (int r = from; r < from + side; ++r) board(c, r) = int(random() % 100) < livePercent;
    return board;
}

// A field whose rows (or columns) are all alike, each cell alive with even odds: such fields
// settle after thousands of generations into cycles of hundreds or thousands.
BoardType Lines(std::mt19937& random, bool rows) {
    BoardType board{};
    for (int i = 2; i <= 51; ++i) {
        const uint8_t alive = random() & 1;
        for (int j = 2; j <= 51; ++j) (rows ? board(j, i) : board(i, j)) = alive;
    }
    return board;
}

// Random boards that settle late and early, into long and short cycles, and that do not
// settle: the fate equals the plain working's at the limit, and the limit at T + P - 1 and
// T + P tells found from not found. The marks' memory full early or not at all, searches
// reused from board to board; each costs about the limit and a few marks' gaps at most.
TEST(FateSearch, EqualsThePlainWorkingOnRandomBoards) {
    constexpr uint64_t Limit = 12000;
    std::mt19937 random(8);
    std::vector<BoardType> starts;
    for (int i = 0; i < 16; ++i) starts.push_back(Lines(random, i % 2 == 0));
    for (int i = 0; i < 6; ++i) starts.push_back(BoxSoup(random, 3 + i, 30 + i * 5));
    for (int i = 0; i < 3; ++i) starts.push_back(BoxSoup(random, 50, 35));
    int late = 0, longCycles = 0, unsettled = 0;
    for (size_t marksMost : {size_t(2048), size_t(4)}) {
        FateSearch fate;
        fate.MarksMost = marksMost;
        for (size_t i = 0; i < starts.size(); ++i) {
            SCOPED_TRACE("board " + std::to_string(i) + ", marks " + std::to_string(marksMost));
            const SteppedFate plain = HashEveryField(starts[i], Limit);
            const auto search       = [&](uint64_t limit) {
                StartFateSearch(fate, limit, starts[i]);
                while (!AdvanceFateSearch(fate, 777)) {
                }
            };
            search(Limit);
            ASSERT_EQ(fate.Found, plain.Found);
            if (!plain.Found) {
                unsettled++;
                EXPECT_LE(fate.Computed, Limit + 64 * (uint64_t(1) << fate.MarkBits));
                continue;
            }
            EXPECT_EQ(fate.Transient, plain.Transient);
            EXPECT_EQ(fate.Period, plain.Period);
            EXPECT_EQ(fate.EndPopulation, PackedPopulationAt(starts[i], plain.Transient));
            late += plain.Transient > 500;
            longCycles += plain.Period > 64;
            const uint64_t end = plain.Transient + plain.Period;
            search(end);
            EXPECT_TRUE(fate.Found);
            EXPECT_EQ(fate.Transient, plain.Transient);
            EXPECT_EQ(fate.Period, plain.Period);
            search(end - 1);
            EXPECT_FALSE(fate.Found);
            EXPECT_LE(fate.Computed, 2 * end + 64 * (uint64_t(1) << fate.MarkBits));
        }
    }
    // The boards cover what they are meant to.
    EXPECT_GT(late, 8);
    EXPECT_GT(longCycles, 8);
    EXPECT_GT(unsettled, 4);
}

// A cycle just inside the limit is found and one just outside is not, however the powers of
// two fall: T + P against the limit is all that counts.
TEST(FateSearch, LimitIsTransientPlusPeriod) {
    const BoardType start = Cells({
        {20, 20},
        {21, 21},
        {40, 8 }
    }); // T 1, P 2
    for (uint64_t limit = 0; limit <= 5; ++limit)
        EXPECT_EQ(FateOf(start, limit).Found, limit >= 3) << "limit " << limit;
}

// run N against N generations stepped, whole boards: the ring refreshed before the last
// generation, the corners as they were, the bytes other than 0 and 1 where they stand.
TEST(LongRun, EqualsSteppingByteForByte) {
    // clang-format off
    const BoardType starts[] = {
        Soup(1, 50),
        Soup(2, 10),
        Soup(5, 90),
        WithCell(Soup(4, 30), 26, 26, 3),
        Cells({{20, 20}, {21, 21}, {40, 8}}),
        Stripes(),
    };
    // clang-format on
    for (const BoardType& start : starts)
        for (uint64_t count : {0, 1, 2, 3, 4, 63, 200}) {
            SCOPED_TRACE("count " + std::to_string(count));
            LongRun run;
            const BoardType actual = RunOn(start, count, run);
            EXPECT_TRUE(SameBoard(actual, Stepped(start, count)));
        }
}

// Counts far past the cycle: the board is the one a whole number of periods nearer, reached
// in a few times the steps to the cycle and round it, never the count itself.
TEST(LongRun, JumpsWholePeriods) {
    // clang-format off
    const BoardType starts[] = {
        Cells({{20, 20}, {21, 21}, {40, 8}}),
        WithCell(Stripes(), 30, 31),
        WithCell(Cells({{20, 20}, {21, 21}}), 1, 52, 5),
        WithCell(Cells({{10, 10}, {11, 11}}), 30, 30, 2),
    };
    // clang-format on
    const uint64_t counts[] = {1000001, uint64_t(1) << 40, std::numeric_limits<int64_t>::max()};
    for (const BoardType& start : starts) {
        const SteppedFate fate = StepToFate(start, 100);
        ASSERT_TRUE(fate.Found);
        for (uint64_t count : counts) {
            SCOPED_TRACE("count " + std::to_string(count));
            // From T + 1 on the ring, which follows the field, repeats too.
            const uint64_t from  = fate.Transient + 1;
            const uint64_t equal = from + (count - from) % fate.Period;
            LongRun run;
            const BoardType actual = RunOn(start, count, run);
            EXPECT_TRUE(SameBoard(actual, Stepped(start, equal)));
            EXPECT_LE(run.Search.Computed, 4 * (fate.Transient + fate.Period) + 4);
        }
    }
}

} // namespace
