// generation_equality_test.cpp -- the byte generation and a pass on the bits against the rule
#include "automaton/board.h"
#include "automaton/packed.h"
#include "tests/support/plainboard.h"
#include "tests/support/sameboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

struct Mix {
    const char* Name;
    int LivePercent;  // bytes of 1
    int OtherPercent; // bytes 2..255, which a board file can bring; the rest are 0
    bool RefreshRing; // as the main loop leaves the board, or the ring left as it was
};

const Mix Mixes[] = {
    {"sparse",             10, 0,   true },
    {"half full",          50, 0,   true },
    {"crowded",            85, 0,   true },
    {"some other bytes",   45, 10,  true },
    {"mostly other bytes", 20, 70,  true },
    {"stale ring",         50, 5,   false},
    {"only other bytes",   0,  100, false},
};

void Fill(BoardType& board, const Mix& mix, std::mt19937& random) {
    for (uint8_t& cell : board.Cells) {
        const int roll = int(random() % 100);
        if (roll < mix.LivePercent)
            cell = 1;
        else if (roll < mix.LivePercent + mix.OtherPercent)
            cell = uint8_t(2 + random() % 254);
        else
            cell = 0;
    }
}

// Each mix on many boards, several generations on from each: Board, its ring and corners,
// and the OldBoard snapshot all as the rule cell by cell leaves them.
TEST(GenerationEquality, EveryBoardByteAsTheRuleCellByCell) {
    std::mt19937 random(2024);
    for (const Mix& mix : Mixes)
        for (int board = 0; board < 40; ++board) {
            SCOPED_TRACE(std::string(mix.Name) + ", board " + std::to_string(board));
            Fill(Board, mix, random);
            for (int generation = 0; generation < 4; ++generation) {
                if (mix.RefreshRing) RefreshWrapBorder();
                const BoardType start    = Board;
                const BoardType expected = PlainBoardGeneration(start);
                Board                    = start;
                std::memset(OldBoard.Cells, 0xA5, sizeof OldBoard.Cells);
                NextGeneration();
                ASSERT_TRUE(SameBoard(Board, expected)) << "generation " << generation + 1;
                ASSERT_TRUE(SameBoard(OldBoard, start)) << "the snapshot";
            }
        }
}

// Uniform boards reach the count's extremes: nine neighbours' worth of 1, and the wrap of a
// centre byte other than 0 and 1 with nothing counted.
TEST(GenerationEquality, UniformBoards) {
    for (int value : {0, 1, 2, 127, 128, 255}) {
        SCOPED_TRACE("every byte " + std::to_string(value));
        std::memset(Board.Cells, value, sizeof Board.Cells);
        const BoardType start    = Board;
        const BoardType expected = PlainBoardGeneration(start);
        Board                    = start;
        NextGeneration();
        EXPECT_TRUE(SameBoard(Board, expected));
    }
}

// A pass of the main loop on the bits, on every kernel path this processor runs, against the
// rule: the ring refreshed, the generation, the bits unpacked onto the start's corners. Field
// bytes are 0 and 1, as after any generation; the ring and the corners may hold anything.
TEST(GenerationEquality, PackedStepsAsPassesOfTheMainLoop) {
    std::mt19937 random(99);
    for (KernelPath path : KernelPaths) {
        if (!KernelPathRuns(path)) continue;
        SCOPED_TRACE(KernelPathName(path));
        for (const Mix& mix : Mixes)
            for (int board = 0; board < 10; ++board) {
                SCOPED_TRACE(std::string(mix.Name) + ", board " + std::to_string(board));
                BoardType expected;
                Fill(expected, mix, random);
                for (int c = 2; c <= 51; ++c)
                    for (int r = 2; r <= 51; ++r) expected(c, r) = expected(c, r) == 1;
                PackedBoard packed;
                PackBoard(expected, packed);
                for (int generation = 0; generation < 6; ++generation) {
                    Board = expected;
                    RefreshWrapBorder();
                    expected = PlainBoardGeneration(Board);
                    PackedStepsOn(path, packed, 1, nullptr);
                    // Every byte but the corners, which the bits only count, must come from
                    // the unpacking.
                    BoardType actual;
                    std::memset(actual.Cells, 0xA5, sizeof actual.Cells);
                    for (int c : {1, 52})
                        for (int r : {1, 52}) actual(c, r) = expected(c, r);
                    UnpackBoard(packed, actual);
                    ASSERT_TRUE(SameBoard(actual, expected)) << "generation " << generation + 1;
                }
            }
    }
}

} // namespace
