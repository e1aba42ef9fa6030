// png.h -- the surface as an indexed PNG, and RGBA pictures (the icon), encoded in memory
#pragma once

#include <cstdint>
#include <vector>

// The 640 x 480 surface with the sixteen colours as its palette; false only when memory ran
// out. The caller writes the bytes where they belong (through the file layer).
bool SurfacePng(std::vector<uint8_t>& bytes);
// width x height pixels as R, G, B, A bytes, row after row; false when they are not that many
// or memory ran out.
bool RgbaPng(const std::vector<uint8_t>& pixels, int width, int height,
             std::vector<uint8_t>& bytes);
