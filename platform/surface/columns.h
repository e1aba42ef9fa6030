// columns.h -- column lines held back, then drawn into the surface row by row
#pragma once

#include <cstdint>

// Drawn one after another down their columns, lines fetch every row's cache line once a line;
// held and drawn row by row, once for all of them. Held in order, so that where they cross
// the later one still wins. The pixels are the surface's, ScreenWidth a row.
// What it buys: a full redraw (51 grid columns) takes a fifth to a quarter less time than with
// each line drawn at once, about 5 us a redraw in life50-bench's BM_RedrawAgainstLimit.

inline int ColumnsHeld = 0; // lines in the queue

void ColumnsHold(uint8_t* pixels, int x, int top, int bottom,
                 uint8_t colour);  // one line, already clipped; a full queue is drawn first
void ColumnsDraw(uint8_t* pixels); // draws every held line and empties the queue
void ColumnsDrop();                // empties the queue unseen: the surface is cleared anyway

// Before every other operation on the pixels; pixel by pixel drawing, as the picture's, finds
// the queue empty and makes no call.
inline void ColumnsFlush(uint8_t* pixels) {
    if (ColumnsHeld != 0) ColumnsDraw(pixels);
}
