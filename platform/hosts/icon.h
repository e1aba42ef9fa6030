// icon.h -- the program's icon: a pattern's cells on the field's red grid, at any square size
#pragma once

#include <cstdint>
#include <vector>

// A rectangle of cells, 0 dead and anything else alive, row after row.
struct IconCells {
    int Width  = 0;
    int Height = 0;
    std::vector<uint8_t> Cells;
};

constexpr int IconSizeMax    = 1024; // the largest icon drawn, in pixels a side
constexpr int WindowIconSize = 64;   // the size the window carries

IconCells ProgramIconCells(); // the icon's own pattern: a glider with a dead ring around it
// The grid line width at a size: one pixel up to 127, then thicker as the icon grows.
int IconLineWidth(int size);
// The size leaves every cell at least one pixel inside the grid (and is at most IconSizeMax).
bool IconFits(const IconCells& cells, int size);
// size x size pixels as R, G, B, A bytes, row after row: the cells centred on a square grid,
// the grid centred in the icon, what is left over transparent. Empty when it does not fit.
std::vector<uint8_t> IconPixels(const IconCells& cells, int size);
