// columns.cpp -- the queue of held column lines and its row-by-row drawing
#include "platform/surface/columns.h"

#include "platform/interface/types.h"

struct HeldColumn {
    int X, Top, Bottom;
    uint8_t Colour;
};

constexpr int MaxHeldColumns = 64;
static HeldColumn HeldColumns[MaxHeldColumns];

// Neighbours in the queue that span the same rows are drawn together, row by row; one run
// after another keeps the order of the lines where they cross. Evenly spaced lines of one
// colour, a grid, go the shortest way.
static void DrawHeldRun(uint8_t* pixels, int first, int end) {
    const HeldColumn& head = HeldColumns[first];
    const int count        = end - first;
    const int step         = count > 1 ? HeldColumns[first + 1].X - head.X : 1;
    bool even              = step > 0;
    for (int i = 1; even && i < count; ++i)
        even = HeldColumns[first + i].X == head.X + i * step &&
               HeldColumns[first + i].Colour == head.Colour;
    uint8_t* row = &pixels[head.Top * ScreenWidth];
    if (even) {
        const int last = head.X + (count - 1) * step;
        for (int y = head.Top; y <= head.Bottom; ++y, row += ScreenWidth)
            for (int x = head.X; x <= last; x += step) row[x] = head.Colour;
        return;
    }
    for (int y = head.Top; y <= head.Bottom; ++y, row += ScreenWidth)
        for (int i = first; i < end; ++i) row[HeldColumns[i].X] = HeldColumns[i].Colour;
}

void ColumnsDraw(uint8_t* pixels) {
    int first = 0;
    while (first < ColumnsHeld) {
        int end = first + 1;
        while (end < ColumnsHeld && HeldColumns[end].Top == HeldColumns[first].Top &&
               HeldColumns[end].Bottom == HeldColumns[first].Bottom)
            ++end;
        DrawHeldRun(pixels, first, end);
        first = end;
    }
    ColumnsHeld = 0;
}

void ColumnsHold(uint8_t* pixels, int x, int top, int bottom, uint8_t colour) {
    if (ColumnsHeld == MaxHeldColumns) ColumnsDraw(pixels);
    HeldColumns[ColumnsHeld++] = {x, top, bottom, colour};
}

void ColumnsDrop() {
    ColumnsHeld = 0;
}
