// board.h -- the cell field, its wrap border and the generation rule
#pragma once

#include <cstdint>

constexpr int BoardSize = 52; // columns and rows 1..52; the field is 2..51, the rest the ring
constexpr int FieldSize = BoardSize - 2; // the field's columns and rows, as the readout counts

constexpr uint8_t CellDead = 0; // the two states a cell byte is given
constexpr uint8_t CellLive = 1;

// 52 x 52 cell bytes, indexed [column, row] from 1; the row varies fastest in storage.
struct BoardType {
    uint8_t Cells[BoardSize * BoardSize];
    uint8_t& operator()(int c, int r) { return Cells[BoardSize * (c - 1) + (r - 1)]; }
    uint8_t operator()(int c, int r) const { return Cells[BoardSize * (c - 1) + (r - 1)]; }
};

extern BoardType Board;         // the live board, shown and edited
extern BoardType OldBoard;      // snapshot taken by NextGeneration; all counts read it
extern BoardType BackupBoard;   // the board as loaded from the board file
extern uint32_t GenerationsRun; // NextGeneration calls since start, for the page's counter

void BoardReset();        // all three boards zero, as a new process has them
void ClearBoard();        // all 2704 bytes of Board to 0, ring and corners too
void RefreshWrapBorder(); // copies the field's edges into the ring, corners untouched
uint8_t CountNeighbours(int16_t c, int16_t r); // 8-bit count around OldBoard[c, r], c and r 2..51
void NextGeneration();                       // Board to OldBoard, then every field cell by the rule
int FieldPopulation(const BoardType& board); // field cells holding 1; other bytes are not alive
