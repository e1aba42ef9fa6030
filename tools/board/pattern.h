// pattern.h -- patterns read from and written as RLE and plaintext, placed on a board
#pragma once

#include "automaton/board.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int FieldSize = 50; // the field's columns and rows, as the readout counts them

// A rectangle of cells, 0 dead and 1 alive, stored row after row.
struct PatternType {
    int Width  = 0;
    int Height = 0;
    std::vector<uint8_t> Cells; // Width * Height bytes
    std::string Rule;           // the RLE header's rule as written; empty when none was given
    uint8_t At(int x, int y) const { return Cells[static_cast<size_t>(y) * Width + x]; }
};

// Why a pattern file was refused: the line (from 1) and a short reason.
struct PatternError {
    int Line = 0;
    std::string Reason;
};

// The readers refuse malformed text and patterns wider or taller than the field.
bool ReadRle(const std::string& text, PatternType& pattern, PatternError& error);
bool ReadCells(const std::string& text, PatternType& pattern, PatternError& error);
bool LooksLikeRle(const std::string& text); // a `#` line or an `x =` header comes first
bool ReadPattern(const std::string& text, PatternType& pattern, PatternError& error); // either

PatternType PatternFromField(const BoardType& board); // the 50 x 50 field; only a byte 1 is alive
std::string WriteRle(const PatternType& pattern, const std::string& rule); // lines <= 70 chars
std::string WriteCells(const PatternType& pattern); // `.` and `O`, every row written whole

// Top-left readout column and row (1..50) that centre the pattern on the field.
void CentredCorner(const PatternType& pattern, int& col, int& row);
// Sets the field cells under the pattern's rectangle, top-left at readout (col, row), wrapping
// around the field's edges; the ring and the cells outside the rectangle are kept.
void PlacePattern(const PatternType& pattern, int col, int row, BoardType& board);
