// icon.cpp -- the icon as PNG bytes, drawn by the program's own icon code
#include "tools/board/icon.h"

#include "platform/surface/png.h"

IconCells IconCellsOf(const PatternType& pattern) {
    return IconCells{pattern.Width, pattern.Height, pattern.Cells};
}

bool IconPng(const IconCells& cells, int size, std::vector<uint8_t>& bytes) {
    return IconFits(cells, size) && RgbaPng(IconPixels(cells, size), size, size, bytes);
}
