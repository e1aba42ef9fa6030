// board.cpp -- the cell field, its wrap border and the generation rule
#include "automaton/board.h"

#include "automaton/packed.h"

#include <cstring>

BoardType Board;
BoardType OldBoard;
BoardType BackupBoard;

void BoardReset() {
    Board          = {};
    OldBoard       = {};
    BackupBoard    = {};
    GenerationsRun = 0;
}

void ClearBoard() {
    std::memset(Board.Cells, 0, sizeof Board.Cells);
}

void RefreshWrapBorder() {
    // The corners are left alone on purpose: the wrap does not reach across them.
    for (int i = 2; i <= 51; ++i) {
        Board(i, 1)  = Board(i, 51);
        Board(i, 52) = Board(i, 2);
        Board(1, i)  = Board(51, i);
        Board(52, i) = Board(2, i);
    }
}

uint8_t CountNeighbours(int16_t c, int16_t r) {
    uint8_t n = 0;
    for (int dr = -1; dr <= 1; ++dr) {
        for (int k = c - 1; k <= c + 1; ++k) {
            if (OldBoard(k, r + dr) == 1) ++n;
        }
    }
    // Only a byte of exactly 1 was counted, yet any non-zero centre is taken off: a centre byte
    // other than 0 and 1 makes the count wrap round, as the board file may bring such bytes.
    if (OldBoard(c, r) != 0) --n;
    return n;
}

// Scratch of NextGeneration in the board's storage order (a column's rows side by side, the
// next column 52 bytes on), with a margin each side so the neighbour offsets stay inside.
// The whole-board loops have a fixed length, so the compiler can run them on many bytes at once.
constexpr int CellCount = BoardSize * BoardSize;
constexpr int Margin    = 64;                          // more than a column
static uint8_t IsOne[Margin + CellCount + Margin];     // the OldBoard byte is exactly 1
static uint8_t ThreeRows[Margin + CellCount + Margin]; // IsOne of a byte and the two beside it
static uint8_t NextCells[CellCount];                   // the rule's answer for every byte

uint32_t GenerationsRun = 0;

void NextGeneration() {
    GenerationsRun++;
    if (PackedNextGeneration()) return; // the snapshot is taken either way
    // A byte other than 0 and 1 is counted in its own way: the count of every byte at once.
    const uint8_t* old  = OldBoard.Cells;
    uint8_t* const one  = IsOne + Margin;
    uint8_t* const rows = ThreeRows + Margin;
    for (int i = 0; i < CellCount; ++i) one[i] = old[i] == 1 ? 1 : 0;
    for (int i = 0; i < CellCount; ++i) rows[i] = uint8_t(one[i - 1] + one[i] + one[i + 1]);
    // The count as CountNeighbours has it, wrapping in 8 bits when the centre is neither 0 nor
    // 1; the sums over the ring and the margins are computed but never used.
    for (int i = 0; i < CellCount; ++i) {
        const uint8_t n =
            uint8_t(rows[i - BoardSize] + rows[i] + rows[i + BoardSize] - (old[i] != 0 ? 1 : 0));
        NextCells[i] = (n >= 2 && n <= 3) ? 1 : 0;
    }
    for (int c = 2; c <= 51; ++c)
        std::memcpy(&Board(c, 2), &NextCells[BoardSize * (c - 1) + 1], 50);
}

int FieldPopulation(const BoardType& board) {
    int population = 0;
    for (int c = 2; c <= 51; ++c)
        for (int r = 2; r <= 51; ++r) population += board(c, r) == CellLive;
    return population;
}
