// thumbnail.h -- a board's field as a square picture of any size, for file managers
#pragma once

#include "automaton/board.h"

#include <cstdint>
#include <vector>

constexpr int ThumbnailSizeDefault = 128; // a file manager's "normal" thumbnail
constexpr int ThumbnailSizeMax     = 1024;

// size x size RGBA pixels of the field: a pixel is white when a live cell lies under it, else
// black, as the picture view shows cells; below 50 pixels one pixel covers several cells.
std::vector<uint8_t> ThumbnailPixels(const BoardType& board, int size);
