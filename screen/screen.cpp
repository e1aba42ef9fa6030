// screen.cpp -- the editing screen, the position readout and the picture view
#include "screen/screen.h"

#include "automaton/board.h"
#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "platform/surface/graph.h"
#include "pointer/pointer.h"
#include "screen/fills.h"
#include "screen/layout.h"

#include <algorithm>
#include <cstdio>

uint16_t LastCol = 0;
uint16_t LastRow = 0;
std::string ColText;
std::string RowText;
static bool PlainFills = false; // RedrawScreenWithPlainFills: every cell flood-filled

// Each variable above as it starts; a new one goes in both places.
void ScreenReset() {
    LastCol = LastRow = 0;
    ColText.clear();
    RowText.clear();
    PlainFills = false;
}

void DrawGrid() {
    SetBkColor(Black);
    ClearDevice();
    SetColor(Red);
    for (int16_t k = 1; k <= GridLines; k++) {
        const auto at = int16_t(GridPitch * k);
        Line(GridPitch, at, GridFar, at);
    }
    for (int16_t k = 1; k <= GridLines; k++) {
        const auto at = int16_t(GridPitch * k);
        Line(at, GridPitch, at, GridFar);
    }
}

// The seed is the cell's bottom-right interior pixel; the red frame bounds the fill.
static void FillCell(uint16_t k, uint16_t m, uint16_t colour) {
    SetFillStyle(SolidFill, colour);
    FloodFill(int16_t(CellInteriorLast(k)), int16_t(CellInteriorLast(m)), Red);
}

void DrawLiveCell(uint16_t k, uint16_t m) {
    FillCell(k, m, White);
}

void DrawDeadCell(uint16_t k, uint16_t m) {
    FillCell(k, m, Black);
}

void DrawMenu() {
    PointerHide();
    SetFillStyle(SolidFill, LightGrey);
    for (const ScreenBox& b : MenuButtons) Bar(b.X1, b.Y1, b.X2, b.Y2);
    SetTextStyle(DefaultFont, HorizDir, TextBig);
    SetColor(Blue);
    for (const ScreenText& l : MenuLabels) OutTextXY(l.X, l.Y, l.Text);
    PointerShow();
}

// The label takes whatever colour is current: blue, as DrawMenu left it.
void DrawSaveButton() {
    SetFillStyle(SolidFill, LightGrey);
    Bar(SaveButton.X1, SaveButton.Y1, SaveButton.X2, SaveButton.Y2);
    SetTextStyle(DefaultFont, HorizDir, TextBig);
    OutTextXY(SaveLabel.X, SaveLabel.Y, SaveLabel.Text);
}

void RedrawScreenWithPlainFills(bool plain) {
    PlainFills = plain;
}

// The keyboard pointer's arrow is drawn into the surface (the mouse driver's cursor is not).
static bool ArrowOnScreen() {
    return PointerEmulated && PointerVisible;
}

// The straightforward order: every cell flood-filled, row by row from the top.
static void FloodFillCells() {
    for (int r = 2; r <= FieldSize + 1; r++)
        for (int c = 2; c <= FieldSize + 1; c++) {
            if (Board(c, r) == 1)
                DrawLiveCell(uint16_t(c - 1), uint16_t(r - 1));
            else
                DrawDeadCell(uint16_t(c - 1), uint16_t(r - 1));
        }
}

struct PixelBox {
    int X1, Y1, X2, Y2; // corners, both included
};

static bool OnGridLine(int x, int y) {
    if (x < GridPitch || x > GridFar || y < GridPitch || y > GridFar) return false;
    return x % GridPitch == 0 || y % GridPitch == 0;
}

static bool GridWholeIn(const PixelBox& box) {
    for (int y = box.Y1; y <= box.Y2; y++)
        for (int x = box.X1; x <= box.X2; x++)
            if (OnGridLine(x, y) && GetPixel(int16_t(x), int16_t(y)) != Red) return false;
    return true;
}

static bool Meets(const PixelBox& box, int x1, int y1, int x2, int y2) {
    return x1 <= box.X2 && x2 >= box.X1 && y1 <= box.Y2 && y2 >= box.Y1;
}

static bool InteriorMeets(int k, int m, const PixelBox& box) {
    return Meets(box, CellInteriorFirst(k), CellInteriorFirst(m), CellInteriorLast(k),
                 CellInteriorLast(m));
}

static bool FullScreenViewPort() {
    ViewPortType view;
    GetViewSettings(view);
    return view.X1 == 0 && view.Y1 == 0 && view.X2 == GetMaxX() && view.Y2 == GetMaxY();
}

// Right after the clears, the grid and the menu, a cell's flood fill covers exactly its 8 x 8
// interior, which is black: a live cell is one bar and a dead one needs nothing. The exception
// is the block that DrawMenu's hide put back under a keyboard arrow shown before the clears:
// with the grid in it still whole its cells keep their flood fills, each shut in its frame;
// without, or under a moved viewport, every cell is filled the straightforward way.
static void FillCells(bool blockPutBack, const PixelBox& block) {
    if (PlainFills || !FullScreenViewPort() || (blockPutBack && !GridWholeIn(block))) {
        FloodFillCells();
        return;
    }
    // A block beside the field, as under an arrow on the menu, meets no cell.
    const bool blockInField =
        blockPutBack && Meets(block, FieldBox.X1, FieldBox.Y1, FieldBox.X2, FieldBox.Y2);
    SetFillStyle(SolidFill, White);
    for (int r = 2; r <= FieldSize + 1; r++)
        for (int c = 2; c <= FieldSize + 1; c++) {
            const int k = c - 1, m = r - 1;
            const bool live = Board(c, r) == 1;
            if (blockInField && InteriorMeets(k, m, block)) {
                if (live)
                    DrawLiveCell(uint16_t(k), uint16_t(m));
                else
                    DrawDeadCell(uint16_t(k), uint16_t(m));
                SetFillStyle(SolidFill, White);
            } else if (live) {
                Bar(int16_t(CellInteriorFirst(k)), int16_t(CellInteriorFirst(m)),
                    int16_t(CellInteriorLast(k)), int16_t(CellInteriorLast(m)));
            }
        }
    // The fill style the last cell's fill leaves.
    SetFillStyle(SolidFill, Board(FieldSize + 1, FieldSize + 1) == 1 ? White : Black);
}

void RedrawScreen() {
    // Read before the clears and DrawMenu: DrawMenu's hide puts back the 9 x 9 block under an
    // arrow shown now (the hot spot's block, clamped to the screen), over the fresh grid; its
    // show then draws the arrow whether or not it was shown before.
    const bool blockPutBack = ArrowOnScreen();
    const PixelBox block    = {std::max(int(PointerX), 0), std::max(int(PointerY), 0),
                               std::min(PointerX + 8, int(GetMaxX())),
                               std::min(PointerY + 8, int(GetMaxY()))};
    ClearDevice();
    DrawGrid();
    DrawMenu();
    // An arrow in the surface is in the fills' way: a fill would run over it and through the
    // grid lines it covers, and hiding it later would put back the cells as they were before
    // the fills. The mouse driver's cursor is not in the surface and stays.
    const bool arrowInTheWay = ArrowOnScreen();
    if (arrowInTheWay) PointerHide();
    FillCells(blockPutBack, block);
    if (arrowInTheWay) PointerShow();
    if (ParamCount() != 0) DrawSaveButton();
    PointerShow();
    ShowPosition();
}

static void DrawReadout(uint16_t colour) {
    SetColor(colour);
    SetTextStyle(DefaultFont, HorizDir, TextBig);
    OutTextXY(ReadoutLabel.X, ReadoutLabel.Y, ReadoutLabel.Text);
    OutTextXY(ReadoutColumnX, ReadoutY, ColText.c_str());
    OutTextXY(ReadoutRowX, ReadoutY, RowText.c_str());
}

static std::string TwoDigits(int16_t n) {
    char text[8];
    (void)std::snprintf(text, sizeof text, "%2d", int(n));
    return text;
}

void ShowPosition() {
    const int16_t k = int16_t(CellAt(PointerX));
    const int16_t m = int16_t(CellAt(PointerY));
    if (k == LastCol && m == LastRow) return;
    if (PointerX <= GridPitch || PointerX >= GridFar || PointerY <= GridPitch ||
        PointerY >= GridFar)
        return;
    LastCol = uint16_t(k);
    LastRow = uint16_t(m);
    DrawReadout(Black);
    ColText = TwoDigits(k);
    RowText = ", " + TwoDigits(m);
    DrawReadout(White);
}

// One tile of the picture, pixel by pixel, at tile row a and column b.
static void DrawTile(int a, int b) {
    for (int m = 1; m <= FieldSize; m++)
        for (int k = 1; k <= FieldSize; k++)
            if (Board(k + 1, m + 1) != 0)
                PutPixel(int16_t(FieldSize * (b - 1) + k), int16_t(FieldSize * (a - 1) + m), White);
}

// The tiles are alike and the screen black under them, so the first one drawn is copied
// across, and that row of tiles down, edge to edge: the same pixels as drawing each. Under a
// moved viewport, whose clipping a copy does not share pixel by pixel, every tile is drawn.
static uint8_t TileBlock[4 + TilesX * FieldSize * FieldSize]; // GetImage's head, the pixels

void DrawPicture() {
    PointerHide();
    SetBkColor(Black);
    ClearDevice();
    DrawTile(1, 1);
    if (FullScreenViewPort()) {
        GetImage(1, 1, FieldSize, FieldSize, TileBlock);
        for (int b = 2; b <= TilesX; b++)
            PutImage(int16_t(FieldSize * (b - 1) + 1), 1, TileBlock, NormalPut);
        GetImage(1, 1, FieldSize * TilesX, FieldSize, TileBlock);
        for (int a = 2; a <= TilesY; a++)
            PutImage(1, int16_t(FieldSize * (a - 1) + 1), TileBlock, NormalPut);
    } else {
        for (int a = 1; a <= TilesY; a++)
            for (int b = 1; b <= TilesX; b++)
                if (a != 1 || b != 1) DrawTile(a, b);
    }
}

void ShowPicture() {
    DrawPicture();
    ReadKey();
}
