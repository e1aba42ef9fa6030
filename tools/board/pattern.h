// pattern.h -- patterns read from and written as RLE, plaintext and Life 1.05 / 1.06 text,
// placed on a board
#pragma once

#include "automaton/board.h"

#include <cstdint>
#include <string>
#include <vector>

// A rectangle of cells, 0 dead and 1 alive, stored row after row.
struct PatternType {
    int Width  = 0;
    int Height = 0;
    std::vector<uint8_t> Cells; // Width * Height bytes
    std::string Rule;           // the rule the file names, as written; empty when none
    bool HasOrigin = false;     // the file places its cells around an origin (Life 1.05 #P, 1.06)
    int OriginX    = 0;         // the rectangle's top-left relative to that origin
    int OriginY    = 0;
    uint8_t At(int x, int y) const { return Cells[static_cast<size_t>(y) * Width + x]; }
};

// Why a pattern file was refused: the line (from 1) and a short reason.
struct PatternError {
    int Line = 0;
    std::string Reason;
};

// A window of at most 50 x 50 cells of a larger pattern, its top-left at Left, Top of the
// pattern's rectangle (0 0 its top-left cell); the reader fills in what lay outside it.
struct PatternCrop {
    int64_t Left = 0, Top = 0;
    int64_t WholeWidth = 0, WholeHeight = 0; // the pattern's own rectangle
    int64_t LiveCut = 0;                     // its live cells outside the window
};

// The readers refuse malformed text and, unless given a crop, patterns wider or taller than
// the field; with one they keep the window's cells only.
bool ReadRle(const std::string& text, PatternType& pattern, PatternError& error,
             PatternCrop* crop = nullptr);
bool ReadCells(const std::string& text, PatternType& pattern, PatternError& error,
               PatternCrop* crop = nullptr);
bool ReadLife105(const std::string& text, PatternType& pattern, PatternError& error,
                 PatternCrop* crop = nullptr);
bool ReadLife106(const std::string& text, PatternType& pattern, PatternError& error,
                 PatternCrop* crop = nullptr);
bool LooksLikeRle(std::string_view text); // a `#` line or an `x =` header comes first

enum class PatternFormat { Rle, Cells, Life105, Life106 };
// Told from the first non-blank line: `#Life 1.05`, `#Life 1.06` or two whole numbers, an RLE
// comment or header, else plaintext. A UTF-8 byte-order mark is passed over.
PatternFormat DetectFormat(const std::string& text);
// Any of the four, told from the content; a leading byte-order mark is dropped.
bool ReadPattern(const std::string& text, PatternType& pattern, PatternError& error,
                 PatternCrop* crop = nullptr);
int LiveCells(const PatternType& pattern);
// Empty when the rule and grid are the board's (B23/S23, none or T50,50), else the note to give.
std::string RuleNote(const std::string& rule);

PatternType PatternFromField(const BoardType& board); // the 50 x 50 field; only a byte 1 is alive
std::string WriteRle(const PatternType& pattern, const std::string& rule); // lines <= 70 chars
std::string WriteCells(const PatternType& pattern); // `.` and `O`, every row written whole
// Life 1.06: one `x y` a live cell, around the origin at readout column 26, row 26.
std::string WriteLife106(const PatternType& field);

// Top-left readout column and row (1..50) that centre the pattern on the field.
void CentredCorner(const PatternType& pattern, int& col, int& row);
// Where import puts a pattern: its origin at column 26, row 26 when it has one and the
// rectangle then lies on the field without wrapping, else centred.
void DefaultCorner(const PatternType& pattern, int& col, int& row);
// Sets the field cells under the pattern's rectangle, top-left at readout (col, row), wrapping
// around the field's edges; the ring and the cells outside the rectangle are kept.
void PlacePattern(const PatternType& pattern, int col, int row, BoardType& board);
