// kernel_test.cpp -- every kernel path against the rule worked out plainly on the board's bytes
#include "automaton/boardformat.h"
#include "automaton/packed.h"
#include "tests/support/plainrule.h"
#include "tests/support/sameboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

// Test names and failures tell a path by its name.
void PrintTo(KernelPath path, std::ostream* out) {
    *out << KernelPathName(path);
}

namespace {

// A field of 0s and 1s (as every board is from its second generation on) with the ring and
// the corners holding any byte: 1s, which the counts see, and bytes a file can bring.
struct Soup {
    const char* Name;
    int LivePercent; // field and ring bytes of 1
    int OddPercent;  // ring and corner bytes 2..255; the rest are 0
    bool LiveCorners;
};

const Soup Soups[] = {
    {"sparse",                  10, 0,  false},
    {"half full, live corners", 50, 0,  true },
    {"crowded",                 85, 0,  true },
    {"odd ring bytes",          45, 40, false},
    {"odd ring, live corners",  50, 30, true },
};

BoardType Fill(const Soup& soup, std::mt19937& random) {
    BoardType board;
    for (int c = 1; c <= BoardSize; ++c)
        for (int r = 1; r <= BoardSize; ++r) {
            const bool field = c > 1 && c < BoardSize && r > 1 && r < BoardSize;
            const int roll   = int(random() % 100);
            uint8_t byte     = roll < soup.LivePercent;
            if (!field && roll >= soup.LivePercent && roll < soup.LivePercent + soup.OddPercent)
                byte = uint8_t(2 + random() % 254);
            board(c, r) = byte;
        }
    if (soup.LiveCorners)
        for (int c : {1, BoardSize})
            for (int r : {1, BoardSize}) board(c, r) = 1;
    return board;
}

// The board count passes of the main loop on, by the plain rule on its file bytes.
BoardType PlainPasses(const BoardType& start, int count) {
    std::vector<uint8_t> file(BoardFileSize);
    BoardToFileBytes(start, file.data());
    file = PlainGenerations(file, count);
    BoardType board;
    BoardFromFileBytes(file.data(), board);
    return board;
}

// The packed board as bytes, the corners (which the bits only count) taken from corners.
BoardType Unpacked(const PackedBoard& packed, const BoardType& corners) {
    BoardType board;
    std::memset(board.Cells, 0xA5, sizeof board.Cells);
    for (int c : {1, BoardSize})
        for (int r : {1, BoardSize}) board(c, r) = corners(c, r);
    UnpackBoard(packed, board);
    return board;
}

std::string FieldOf(const BoardType& board) {
    std::string field;
    for (int c = 2; c <= 51; ++c)
        for (int r = 2; r <= 51; ++r) field += char(board(c, r));
    return field;
}

class KernelTest : public testing::TestWithParam<KernelPath> {
protected:
    void SetUp() override {
        if (!KernelPathRuns(GetParam()))
            GTEST_SKIP() << "this processor has no " << KernelPathName(GetParam());
    }
};

// Any number of generations in one call, from each soup: the field, the ring it read last
// and the corners all as the plain rule leaves them, however the count falls on the loop
// (a block of seven, whole blocks, a block and some).
TEST_P(KernelTest, GenerationsInOneCallAsThePlainRule) {
    std::mt19937 random(23);
    for (const Soup& soup : Soups)
        for (int count : {1, 2, 3, 7, 8, 14, 61}) {
            SCOPED_TRACE(std::string(soup.Name) + ", " + std::to_string(count) + " generations");
            for (int board = 0; board < 4; ++board) {
                const BoardType start = Fill(soup, random);
                PackedBoard packed;
                PackBoard(start, packed);
                const StepsTaken taken = PackedStepsOn(GetParam(), packed, count, nullptr);
                EXPECT_EQ(taken.Generations, uint64_t(count));
                EXPECT_FALSE(taken.Met);
                ASSERT_TRUE(SameBoard(Unpacked(packed, start), PlainPasses(start, count)));
            }
        }
}

// Every path agrees with the others bit for bit, the bits above row 52 included, over a long
// run from a busy start: a fault that shows only after many generations cannot hide.
TEST_P(KernelTest, LongRunsAgreeWithThePortablePath) {
    std::mt19937 random(5);
    for (const Soup& soup : Soups) {
        SCOPED_TRACE(soup.Name);
        PackedBoard packed;
        PackBoard(Fill(soup, random), packed);
        PackedBoard portable = packed;
        PackedStepsOn(GetParam(), packed, 5000, nullptr);
        for (int i = 0; i < 5000; ++i) PackedStepsOn(KernelPath::Portable, portable, 1, nullptr);
        EXPECT_EQ(std::memcmp(packed.Columns, portable.Columns, sizeof packed.Columns), 0);
    }
}

// With a field to watch, the call stops after the first generation whose field is that one,
// whatever the watched board's ring and corners hold, and says so; short of it, it runs the
// whole count and says the fields did not meet.
TEST_P(KernelTest, StopsWhereTheWatchedFieldComes) {
    std::mt19937 random(11);
    for (const Soup& soup : Soups)
        for (int at : {7, 11}) { // the end of a block, and inside one
            SCOPED_TRACE(std::string(soup.Name) + ", watched at " + std::to_string(at));
            const BoardType start = Fill(soup, random);
            BoardType watchBoard  = PlainPasses(start, at);
            for (int i = 1; i <= BoardSize; ++i)
                for (int edge : {1, BoardSize}) watchBoard(i, edge) = watchBoard(edge, i) = 1;
            PackedBoard watch;
            PackBoard(watchBoard, watch);
            // The first generation with that field, should the soup repeat sooner.
            int first = 1;
            while (FieldOf(PlainPasses(start, first)) != FieldOf(watchBoard)) ++first;

            for (int count : {first - 1, first, first + 20}) {
                SCOPED_TRACE("count " + std::to_string(count));
                PackedBoard packed;
                PackBoard(start, packed);
                const StepsTaken taken = PackedStepsOn(GetParam(), packed, count, &watch);
                const int expected     = count < first ? count : first;
                EXPECT_EQ(taken.Generations, uint64_t(expected));
                EXPECT_EQ(taken.Met, count >= first);
                EXPECT_TRUE(SameBoard(Unpacked(packed, start), PlainPasses(start, expected)));
            }
        }
}

// Two boards side by side, one with a few cells that die out, one with an empty field, both
// with odd ring bytes and live corners: they go on until the plain rule's fields first agree,
// both boards as it leaves them; a soup that lives on runs the whole count.
struct TogetherCase {
    const char* Name;
    std::vector<std::pair<int, int>> Live; // field cells; none for a half-full soup
    int Meet;                              // the generation the fields agree, 0 for none
};

TEST_P(KernelTest, TogetherUntilTheFieldsAgree) {
    const TogetherCase cases[] = {
        {"one cell, gone at once",         {{25, 25}},           1},
        {"a pair that makes one and dies", {{20, 20}, {22, 22}}, 2},
        {"the same across the wrap",       {{50, 10}, {2, 12}},  2},
        {"a half-full soup, never",        {},                   0},
    };
    std::mt19937 random(3);
    for (const TogetherCase& each : cases) {
        SCOPED_TRACE(each.Name);
        BoardType empty = Fill({"odd ring", 0, 60, true}, random);
        BoardType cells = each.Live.empty() ? Fill({"soup", 50, 20, true}, random) : empty;
        for (const auto& [c, r] : each.Live) cells(c, r) = 1;
        const int count = 30;
        const int meet  = each.Meet == 0 ? count : each.Meet;
        for (int t = 1; t < meet; ++t) {
            ASSERT_NE(FieldOf(PlainPasses(cells, t)), FieldOf(PlainPasses(empty, t)));
        }
        if (each.Meet != 0) {
            ASSERT_EQ(FieldOf(PlainPasses(cells, meet)), FieldOf(PlainPasses(empty, meet)));
        }

        PackedBoard a, b;
        PackBoard(cells, a);
        PackBoard(empty, b);
        const StepsTaken taken = PackedStepsTogetherOn(GetParam(), a, b, count);
        EXPECT_EQ(taken.Generations, uint64_t(meet));
        EXPECT_EQ(taken.Met, each.Meet != 0);
        EXPECT_TRUE(SameBoard(Unpacked(a, cells), PlainPasses(cells, meet)));
        EXPECT_TRUE(SameBoard(Unpacked(b, empty), PlainPasses(empty, meet)));
    }
}

// With marks, the call also stops after the first generation whose field's hash has none of
// their bits, and gives that hash, the one FieldHash finds word by word: each path stops at the
// same generations. The watched field, should it come first, still stops it.
TEST_P(KernelTest, MarkedStopsAtTheFirstMarkedField) {
    std::mt19937 random(17);
    for (const Soup& soup : Soups)
        for (uint64_t marks : {uint64_t(0), uint64_t(7), uint64_t(63)}) {
            SCOPED_TRACE(std::string(soup.Name) + ", marks " + std::to_string(marks));
            const BoardType start = Fill(soup, random);
            PackedBoard plain, watch;
            PackBoard(start, plain);
            PackBoard(PlainPasses(start, 400), watch);
            int first = 0; // the first marked generation, one by one on the portable path
            do {
                PackedStepsOn(KernelPath::Portable, plain, 1, nullptr);
                ++first;
            } while ((FieldHash(plain) & marks) != 0 && first < 300);
            if (first == 300) continue; // died out: the empty field's hash is not marked
            for (int count : {first - 1, first, first + 5}) {
                PackedBoard packed;
                PackBoard(start, packed);
                const MarkedSteps taken =
                    PackedStepsMarkedOn(GetParam(), packed, count, watch, marks);
                const int expected = std::min(count, first);
                EXPECT_EQ(taken.Generations, uint64_t(expected));
                EXPECT_FALSE(taken.Met);
                if (expected == 0) continue; // nothing done, nothing hashed
                EXPECT_EQ(taken.Hash, FieldHash(packed));
                EXPECT_TRUE(SameBoard(Unpacked(packed, start), PlainPasses(start, expected)));
            }
        }
    // A board that dies at once: its empty field is watched, and is marked by no bits.
    BoardType lone{};
    lone(20, 20) = 1;
    PackedBoard packed, empty;
    PackBoard(lone, packed);
    PackBoard(BoardType{}, empty);
    const MarkedSteps taken = PackedStepsMarkedOn(GetParam(), packed, 50, empty, ~uint64_t(0));
    EXPECT_EQ(taken.Generations, 1u);
    EXPECT_TRUE(taken.Met);
}

// The hash reads the field only: ring and corners aside, one cell moves it.
TEST(FieldHash, TheFieldOnly) {
    BoardType board{};
    board(30, 30) = 1;
    PackedBoard a, b, c;
    PackBoard(board, a);
    board(1, 1) = board(1, 30) = board(30, 52) = 1;
    PackBoard(board, b);
    board(31, 30) = 1;
    PackBoard(board, c);
    EXPECT_EQ(FieldHash(a), FieldHash(b));
    EXPECT_NE(FieldHash(a), FieldHash(c));
}

// An empty field stays empty, and meets itself at once; no generations asked, none done.
TEST_P(KernelTest, EmptyFieldAndZeroCount) {
    BoardType start{};
    start(1, 1) = start(52, 52) = 1;
    PackedBoard packed, watch;
    PackBoard(start, packed);
    PackBoard(start, watch);
    StepsTaken taken = PackedStepsOn(GetParam(), packed, 0, &watch);
    EXPECT_EQ(taken.Generations, 0u);
    EXPECT_FALSE(taken.Met);
    taken = PackedStepsOn(GetParam(), packed, 1000, &watch);
    EXPECT_EQ(taken.Generations, 1u);
    EXPECT_TRUE(taken.Met);
    EXPECT_TRUE(SameBoard(Unpacked(packed, start), PlainPasses(start, 1)));
}

INSTANTIATE_TEST_SUITE_P(Paths, KernelTest, testing::ValuesIn(KernelPaths),
                         [](const auto& info) { return std::string(KernelPathName(info.param)); });

// A named path is taken only where the processor has it; otherwise, and by default, the
// widest it has.
TEST(KernelChoice, NamedWhereItRunsElseTheWidest) {
    KernelPath widest = KernelPath::Portable;
    for (KernelPath path : KernelPaths)
        if (KernelPathRuns(path)) widest = path;
    EXPECT_EQ(KernelPathNamed(nullptr), widest);
    EXPECT_EQ(KernelPathNamed("sse9"), widest);
    EXPECT_EQ(KernelPathNamed("portable"), KernelPath::Portable);
    for (KernelPath path : KernelPaths)
        EXPECT_EQ(KernelPathNamed(KernelPathName(path)), KernelPathRuns(path) ? path : widest);
    EXPECT_TRUE(KernelPathRuns(ChosenKernelPath()));
}

} // namespace
