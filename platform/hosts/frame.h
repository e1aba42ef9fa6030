// frame.h -- the surface into a host's 32-bit pixels at a whole scale: all, or the changes
#pragma once

#include <cstdint>

// The window's pixels the surface goes into: its top left pixel at Origin, Pitch bytes a row,
// each surface pixel Scale x Scale of them; Columns x Rows surface pixels fit (fewer than the
// surface's only when the window is smaller, at scale 1).
struct FrameTarget {
    uint8_t* Origin;
    int Pitch;
    int Scale;
    int Columns;
    int Rows;
};

// Surface pixels X1..X2-1 by Y1..Y2-1; empty when X1 == X2.
struct FrameBox {
    int X1, Y1, X2, Y2;
};

// Every pixel that fits converted; Shown becomes the surface.
void FrameConvertAll(const uint8_t* surface, uint8_t* shown, const FrameTarget& to,
                     const uint32_t* colours);
// Only the pixels that differ from Shown, whose conversion the target already holds; Shown
// becomes the surface. Returns the box of the converted pixels, the part of the window to show.
FrameBox FrameConvertChanged(const uint8_t* surface, uint8_t* shown, const FrameTarget& to,
                             const uint32_t* colours);
