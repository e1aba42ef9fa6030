// png.h -- the surface encoded as an indexed PNG, in memory, for pictures and test shots
#pragma once

#include <cstdint>
#include <vector>

// The 640 x 480 surface with the sixteen colours as its palette; false only when memory ran
// out. The caller writes the bytes where they belong (through the file layer).
bool SurfacePng(std::vector<uint8_t>& bytes);
