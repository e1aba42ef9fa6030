// pointer.h -- one pointer from the mouse driver, or from the keyboard with a drawn arrow
#pragma once

#include "platform/surface/graph.h"

#include <cstdint>

extern int16_t PointerX;          // hot spot, pixels from the left; changes only in Init and Poll
extern int16_t PointerY;          // hot spot, pixels from the top
extern int16_t PointerButtons;    // bit 0 left, bit 1 right, bit 2 middle
extern int16_t XScale;            // driver units per pixel; 1 once started
extern bool PointerVisible;       // the cursor is on the screen
extern bool PointerEmulated;      // keyboard emulation (no mouse driver)
extern bool KeyPending;           // emulation: the last poll left a key for the next one to remove
extern int16_t PointerStep;       // emulation: pixels a cursor key moves, 1, 8 or 32
extern uint8_t* CursorBackground; // emulation: the 9 x 9 block under the arrow, allocated once

extern const PointType CursorArrow[7]; // the arrow's vertices around the hot spot

void PointerReset(); // every variable as a new process has them, the arrow's block given back
void PointerInit();  // once, after InitGraph: picks the mode, cursor hidden
void PointerShow();  // cursor on; nothing when already visible
void PointerHide();  // cursor off, screen as before; nothing when hidden
void PointerMoveTo(int16_t x, int16_t y); // moves the hot spot, clamped in emulation
void PointerPoll();                       // refreshes PointerX, PointerY and PointerButtons
