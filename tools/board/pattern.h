// pattern.h -- patterns read from and written as RLE, plaintext and Life 1.05 / 1.06 text,
// placed on a board
#pragma once

#include "automaton/board.h"
#include "tools/board/patterntype.h"

#include <cstdint>
#include <string>
#include <vector>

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
// The board's field as export writes it (the page's boards list too): a note on the edges,
// then RLE under the board's rule and grid.
std::string ExportRle(const BoardType& board);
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
