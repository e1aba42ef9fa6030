// palette.h -- the sixteen colours of the surface's palette indices, for every host and picture
#pragma once

#include <cstdint>

// The palette indices by name, in the table's order.
enum PaletteIndex : uint8_t {
    PaletteBlack,
    PaletteBlue,
    PaletteGreen,
    PaletteCyan,
    PaletteRed,
    PaletteMagenta,
    PaletteBrown,
    PaletteLightGrey,
    PaletteDarkGrey,
    PaletteLightBlue,
    PaletteLightGreen,
    PaletteLightCyan,
    PaletteLightRed,
    PaletteLightMagenta,
    PaletteYellow,
    PaletteWhite,
};

// clang-format off
constexpr uint32_t PaletteRgb[16] = { // 0xRRGGBB
    0x000000, //  0 black
    0x0000AA, //  1 blue
    0x00AA00, //  2 green
    0x00AAAA, //  3 cyan
    0xAA0000, //  4 red
    0xAA00AA, //  5 magenta
    0xAA5500, //  6 brown
    0xAAAAAA, //  7 light grey
    0x555555, //  8 dark grey
    0x5555FF, //  9 light blue
    0x55FF55, // 10 light green
    0x55FFFF, // 11 light cyan
    0xFF5555, // 12 light red
    0xFF55FF, // 13 light magenta
    0xFFFF55, // 14 yellow
    0xFFFFFF, // 15 white
};
// clang-format on

struct ColourBytes {
    uint8_t Red, Green, Blue;
};

// The colour of a palette index as its red, green and blue bytes.
constexpr ColourBytes PaletteColour(int index) {
    const uint32_t rgb = PaletteRgb[index];
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)};
}
