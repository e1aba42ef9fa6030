// thumbnail.cpp -- a board's field scaled to a square picture
#include "tools/board/thumbnail.h"

#include <cstddef>

// The field cells (0..49) that pixel covers along a side of size pixels.
static void CoveredCells(int pixel, int size, int& first, int& last) {
    first = pixel * FieldSize / size;
    last  = ((pixel + 1) * FieldSize + size - 1) / size - 1;
}

static bool AnyLive(const BoardType& board, int x, int y, int size) {
    int col0 = 0, col1 = 0, row0 = 0, row1 = 0;
    CoveredCells(x, size, col0, col1);
    CoveredCells(y, size, row0, row1);
    for (int c = col0; c <= col1; c++)
        for (int r = row0; r <= row1; r++)
            if (board(c + 2, r + 2) == CellLive) return true;
    return false;
}

std::vector<uint8_t> ThumbnailPixels(const BoardType& board, int size) {
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            const uint8_t level = AnyLive(board, x, y, size) ? 255 : 0;
            pixels.insert(pixels.end(), {level, level, level, 255});
        }
    return pixels;
}
