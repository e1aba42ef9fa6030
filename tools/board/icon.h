// icon.h -- life50-board's icon: the program's own, or a pattern drawn as one, as PNG bytes
#pragma once

#include "platform/hosts/icon.h"
#include "tools/board/pattern.h"

#include <cstdint>
#include <vector>

IconCells IconCellsOf(const PatternType& pattern); // a pattern's cells for the icon drawing
// The icon drawn at size as an RGBA PNG; false when it does not fit or memory ran out.
bool IconPng(const IconCells& cells, int size, std::vector<uint8_t>& bytes);
