// font.h -- the 8 x 8 bitmap font of the characters 32 to 126
#pragma once

#include <cstdint>

constexpr int GlyphWidth  = 8;   // pixels across a character cell, the gap included
constexpr int GlyphHeight = 8;   // pixels down a character cell, descenders included
constexpr char FirstGlyph = ' '; // the first character with a glyph
constexpr char LastGlyph  = '~'; // the last one

const uint8_t* GlyphRows(char c); // eight rows, top first, bit 7 leftmost; blank outside 32..126
