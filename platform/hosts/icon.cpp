// icon.cpp -- the icon drawn from a pattern in the editing screen's colours
#include "platform/hosts/icon.h"

#include "platform/surface/palette.h"

#include <algorithm>

struct IconColour {
    uint8_t Red, Green, Blue, Alpha;
};

static constexpr IconColour Opaque(int index) {
    const ColourBytes colour = PaletteColour(index);
    return {colour.Red, colour.Green, colour.Blue, 0xFF};
}

// The editing screen's field: red grid lines, white live cells, black dead ones.
static constexpr IconColour GridColour = Opaque(PaletteRed);
static constexpr IconColour LiveColour = Opaque(PaletteWhite);
static constexpr IconColour DeadColour = Opaque(PaletteBlack);
static constexpr IconColour Clear      = {0x00, 0x00, 0x00, 0x00};

// A glider on its way down and to the right, with room around it.
static const char* const ProgramPattern[] = {
    ".....", "..O..", "...O.", ".OOO.", ".....",
};

IconCells ProgramIconCells() {
    IconCells icon;
    icon.Height = static_cast<int>(std::size(ProgramPattern));
    icon.Width  = 5;
    for (const char* row : ProgramPattern)
        for (int x = 0; x < icon.Width; x++) icon.Cells.push_back(row[x] == 'O');
    return icon;
}

int IconLineWidth(int size) {
    return std::max(1, size / 64);
}

static int CellsAcross(const IconCells& cells) {
    return std::max(cells.Width, cells.Height);
}

// The distance from one grid line to the next.
static int CellPitch(const IconCells& cells, int size) {
    return (size - IconLineWidth(size)) / CellsAcross(cells);
}

bool IconFits(const IconCells& cells, int size) {
    if (cells.Width < 1 || cells.Height < 1 || size < 1 || size > IconSizeMax) return false;
    if (cells.Cells.size() != static_cast<size_t>(cells.Width) * cells.Height) return false;
    return CellPitch(cells, size) - IconLineWidth(size) >= 1;
}

// What one pixel of the grid shows, at (gx, gy) from the grid's top-left corner.
static IconColour GridPixel(const IconCells& cells, int size, int gx, int gy) {
    const int line  = IconLineWidth(size);
    const int pitch = CellPitch(cells, size);
    const int n     = CellsAcross(cells);
    const int cx = gx / pitch, cy = gy / pitch;
    if (cx >= n || cy >= n || gx % pitch < line || gy % pitch < line) return GridColour;
    // The pattern sits in the middle of the square of cells.
    const int px = cx - (n - cells.Width) / 2, py = cy - (n - cells.Height) / 2;
    if (px < 0 || py < 0 || px >= cells.Width || py >= cells.Height) return DeadColour;
    return cells.Cells[static_cast<size_t>(py) * cells.Width + px] ? LiveColour : DeadColour;
}

std::vector<uint8_t> IconPixels(const IconCells& cells, int size) {
    if (!IconFits(cells, size)) return {};
    const int grid   = CellsAcross(cells) * CellPitch(cells, size) + IconLineWidth(size);
    const int margin = (size - grid) / 2;
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            const int gx = x - margin, gy = y - margin;
            const bool inside       = gx >= 0 && gy >= 0 && gx < grid && gy < grid;
            const IconColour colour = inside ? GridPixel(cells, size, gx, gy) : Clear;
            pixels.insert(pixels.end(), {colour.Red, colour.Green, colour.Blue, colour.Alpha});
        }
    return pixels;
}
