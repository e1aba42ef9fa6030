// layout.h -- the editing screen's geometry and colours, for the drawing and the hit tests
#pragma once

#include "automaton/board.h"
#include "platform/surface/palette.h"

#include <cstdint>

// The palette indices the screens use.
constexpr uint16_t Black     = PaletteBlack;
constexpr uint16_t Blue      = PaletteBlue;
constexpr uint16_t Red       = PaletteRed;
constexpr uint16_t LightGrey = PaletteLightGrey;
constexpr uint16_t White     = PaletteWhite;

// The field: 51 red lines each way, 9 pixels apart from (9, 9) to (459, 459); cell (k, m) of
// the readout (1..50) has its 8 x 8 interior from pixel 9k + 1 to 9k + 8.
constexpr int16_t GridPitch = 9;
constexpr int16_t GridLines = FieldSize + 1;
constexpr int16_t GridFar   = GridPitch * GridLines; // the last line's position, both axes

constexpr int CellInteriorFirst(int k) { // first interior pixel of column (or row) k
    return GridPitch * k + 1;
}
constexpr int CellInteriorLast(int k) { // last interior pixel, also the flood fill's seed
    return GridPitch * k + 8;
}
// The readout column (or row) a pixel lies in. Division truncates towards zero, so pixels 2
// to 9, left of the first interior, count as column 1 too, and pixels 0 and 1 as column 0.
constexpr int CellAt(int pixel) {
    return (pixel - CellInteriorFirst(1)) / GridPitch + 1;
}

struct ScreenBox {
    int16_t X1, Y1, X2, Y2; // corners, both included
};

// Where a press paints: from the first cell's interior to the last cell's.
constexpr ScreenBox FieldBox = {CellInteriorFirst(1), CellInteriorFirst(1),
                                CellInteriorLast(FieldSize), CellInteriorLast(FieldSize)};

// The buttons, by their corners.
constexpr ScreenBox NextGenerationButton = {480, 10, 635, 60};
constexpr ScreenBox PictureButton        = {480, 70, 635, 120};
constexpr ScreenBox NewSeriesButton      = {480, 130, 635, 180};
constexpr ScreenBox ExitButton           = {480, 190, 635, 240};
constexpr ScreenBox SaveButton           = {480, 250, 635, 300}; // only with a board file

// The four menu buttons in the order they are drawn.
constexpr ScreenBox MenuButtons[] = {NextGenerationButton, PictureButton, NewSeriesButton,
                                     ExitButton};

struct ScreenText {
    int16_t X, Y;     // top-left of the first character
    const char* Text; // drawn in the 8 x 8 font at TextBig
};

constexpr uint16_t TextBig = 2; // the 8 x 8 font doubled

constexpr ScreenText MenuLabels[] = {
    {490, 15,  "Kolejne"  },
    {490, 40,  "pokolenie"},
    {490, 75,  "Obrazek"  },
    {490, 140, "Nowa"     },
    {490, 165, "Seria"    },
    {490, 200, "Wyjscie"  },
    {490, 225, "do DOS-a" },
};
constexpr ScreenText SaveLabel = {500, 260, "Zapisz"};

// The position readout: its label, then the column and the row; the row's text overlaps the
// column's last two character places.
constexpr ScreenText ReadoutLabel = {500, 400, "Pozycja:"};
constexpr int16_t ReadoutColumnX  = 500;
constexpr int16_t ReadoutRowX     = 530;
constexpr int16_t ReadoutY        = 440;

// The picture view: the field at one pixel a cell, tiled across and down.
constexpr int16_t TilesX = 12;
constexpr int16_t TilesY = 9;
