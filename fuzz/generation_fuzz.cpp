// generation_fuzz.cpp -- any bits as a board: the byte, bitwise and packed generations agree
#include "automaton/board.h"
#include "automaton/packed.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "generation invariant broken: %s\n", what);
    std::abort();
}

// The rule worked out again apart from the program's code: neighbour bytes equal to 1, less
// one for any non-zero centre, in 8 bits; then the ring from the field's edges, corners kept.
static BoardType ReferencePass(BoardType board) {
    for (int i = 2; i <= 51; ++i) {
        board(i, 1)  = board(i, 51);
        board(i, 52) = board(i, 2);
        board(1, i)  = board(51, i);
        board(52, i) = board(2, i);
    }
    const BoardType old = board;
    for (int c = 2; c <= 51; ++c)
        for (int r = 2; r <= 51; ++r) {
            uint8_t n = 0;
            for (int dc = -1; dc <= 1; ++dc)
                for (int dr = -1; dr <= 1; ++dr) n += old(c + dc, r + dr) == 1;
            if (old(c, r) != 0) --n;
            board(c, r) = n == 2 || n == 3;
        }
    return board;
}

static bool Same(const BoardType& a, const BoardType& b) {
    return std::memcmp(a.Cells, b.Cells, sizeof a.Cells) == 0;
}

// The first 338 bytes are the board's 2704 cells as bits; then pairs of (offset, value) bytes
// put other bytes in; a last odd byte alone is how many passes to check.
static void ReadBoard(const uint8_t* data, size_t size, BoardType& board, int& passes) {
    std::memset(board.Cells, 0, sizeof board.Cells);
    const size_t bits = size < 338 ? size : 338;
    for (size_t i = 0; i < bits * 8; ++i) board.Cells[i] = data[i / 8] >> (i % 8) & 1;
    size_t at = bits;
    for (; at + 1 < size; at += 2)
        board.Cells[(data[at] * 11 + at) % sizeof board.Cells] = data[at + 1];
    passes = at < size ? 1 + data[at] % 8 : 3;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BoardType start;
    int passes;
    ReadBoard(data, size, start, passes);

    // NextGeneration on the board as it stands, ring and all, and the plain bitwise way.
    Board              = start;
    BoardType expected = start;
    OldBoard           = start;
    for (int c = 2; c <= 51; ++c)
        for (int r = 2; r <= 51; ++r) {
            const uint8_t n = CountNeighbours(int16_t(c), int16_t(r));
            expected(c, r)  = n == 2 || n == 3;
        }
    std::memset(OldBoard.Cells, 0x5A, sizeof OldBoard.Cells);
    NextGeneration();
    Require(Same(Board, expected), "NextGeneration differs from the rule cell by cell");
    Require(Same(OldBoard, start), "the snapshot differs");
    Board = start;
    std::memset(OldBoard.Cells, 0x5A, sizeof OldBoard.Cells);
    const bool took = PackedNextGenerationPlain();
    Require(Same(OldBoard, start), "the plain bitwise snapshot differs");
    Require(Same(Board, took ? expected : start), "the plain bitwise generation differs");

    // Passes of the main loop: bytes, and bits both ways once the field holds only 0 and 1.
    BoardType reference = start;
    Board               = start;
    PackedBoard wide, plain;
    for (int pass = 1; pass <= passes; ++pass) {
        reference = ReferencePass(reference);
        RefreshWrapBorder();
        NextGeneration();
        Require(Same(Board, reference), "a pass differs from the reference");
        if (pass == 1) {
            PackBoard(Board, wide);
            plain = wide;
            continue;
        }
        PackedStep(wide);
        PackedStepPlain(plain);
        Require(wide == plain, "the two packed steps differ");
        BoardType unpacked = Board;
        UnpackBoard(wide, unpacked);
        Require(Same(unpacked, reference), "a packed pass differs from the reference");
    }
    return 0;
}
