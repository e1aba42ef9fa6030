// boardformat.h -- the board file's byte order and whole-file reads and writes, for tools
#pragma once

#include "automaton/board.h"

#include <cstdint>

constexpr int BoardFileSize = 2704; // 52 rows of 52 bytes, top row first

void BoardToFileBytes(const BoardType& board, uint8_t* bytes);   // row after row, ring included
void BoardFromFileBytes(const uint8_t* bytes, BoardType& board); // the inverse

// Whole-file operations on any path; each returns 0 or the run-time error code of the step
// that failed (2, 3, 4, 5, 100, 101, 150+), as the program itself would report it.
uint16_t ReadBoardPath(const char* path, BoardType& board);        // first 2704 bytes
uint16_t WriteBoardPath(const char* path, const BoardType& board); // atomic replace
const char* IoErrorText(uint16_t code); // a short English reason for a code, for messages
