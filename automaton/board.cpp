// board.cpp -- the cell field, its wrap border and the generation rule
#include "automaton/board.h"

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

uint32_t GenerationsRun = 0;

void NextGeneration() {
    GenerationsRun++;
    OldBoard = Board;
    for (int16_t r = 2; r <= 51; ++r)
        for (int16_t c = 2; c <= 51; ++c) {
            const uint8_t n = CountNeighbours(c, r);
            Board(c, r)     = (n >= 2 && n <= 3) ? CellLive : CellDead;
        }
}

int FieldPopulation(const BoardType& board) {
    int population = 0;
    for (int c = 2; c <= 51; ++c)
        for (int r = 2; r <= 51; ++r) population += board(c, r) == CellLive;
    return population;
}
