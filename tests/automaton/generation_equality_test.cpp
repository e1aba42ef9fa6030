// generation_equality_test.cpp -- the whole-board and bitwise generations against the rule
#include "automaton/board.h"
#include "automaton/packed.h"
#include "tests/support/sameboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

// The rule as it reads: every field cell from its own count of OldBoard, the ring untouched.
BoardType PlainGeneration(const BoardType& start) {
    OldBoard       = start;
    BoardType next = start;
    for (int r = 2; r <= 51; ++r)
        for (int c = 2; c <= 51; ++c) {
            const uint8_t n = CountNeighbours(int16_t(c), int16_t(r));
            next(c, r)      = (n >= 2 && n <= 3) ? 1 : 0;
        }
    return next;
}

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
                const BoardType expected = PlainGeneration(start);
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
        const BoardType expected = PlainGeneration(start);
        Board                    = start;
        NextGeneration();
        EXPECT_TRUE(SameBoard(Board, expected));
    }
}

bool HasOddByte(const BoardType& board) {
    for (uint8_t cell : board.Cells)
        if (cell > 1) return true;
    return false;
}

// The bitwise generation as a machine without the wide vector unit runs it (this one takes
// the wide path through NextGeneration): the rule's bytes on boards of 0s and 1s, and on any
// other board only the snapshot taken, Board left for the byte path.
TEST(GenerationEquality, PlainBitwiseGenerationOrNothing) {
    std::mt19937 random(77);
    for (const Mix& mix : Mixes)
        for (int board = 0; board < 20; ++board) {
            SCOPED_TRACE(std::string(mix.Name) + ", board " + std::to_string(board));
            Fill(Board, mix, random);
            if (mix.RefreshRing) RefreshWrapBorder();
            const BoardType start = Board;
            std::memset(OldBoard.Cells, 0xA5, sizeof OldBoard.Cells);
            const bool took = PackedNextGenerationPlain();
            EXPECT_EQ(took, !HasOddByte(start));
            ASSERT_TRUE(SameBoard(OldBoard, start)) << "the snapshot";
            ASSERT_TRUE(SameBoard(Board, took ? PlainGeneration(start) : start));
        }
}

// One byte other than 0 and 1 anywhere sends the generation to the byte path, wherever it
// falls in the wide loads (the first and last bytes, the 16 after the last whole 64, a corner).
TEST(GenerationEquality, OneOddByteAnywhereIsNoticed) {
    for (bool (*generation)() : {PackedNextGeneration, PackedNextGenerationPlain})
        for (int offset : {0, 51, 52, 700, 2651, 2687, 2688, 2700, 2703})
            for (int value : {2, 128, 255}) {
                SCOPED_TRACE("offset " + std::to_string(offset) + ", value " +
                             std::to_string(value));
                std::mt19937 random(static_cast<unsigned>(offset));
                for (uint8_t& cell : Board.Cells) cell = uint8_t(random() & 1);
                Board.Cells[offset]   = uint8_t(value);
                const BoardType start = Board;
                EXPECT_FALSE(generation());
                EXPECT_TRUE(SameBoard(Board, start));
                EXPECT_TRUE(SameBoard(OldBoard, start));
            }
}

// A pass of the main loop on the bits, both ways, against the byte rule: the ring refreshed,
// the generation, the bits unpacked onto the start's corners. Field bytes are 0 and 1, as
// after any generation; the ring and the corners may hold anything.
TEST(GenerationEquality, PackedStepsAsPassesOfTheMainLoop) {
    std::mt19937 random(99);
    for (void (*step)(PackedBoard&) : {PackedStep, PackedStepPlain})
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
                    expected = PlainGeneration(Board);
                    step(packed);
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

} // namespace
