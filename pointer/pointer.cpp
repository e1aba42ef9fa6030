// pointer.cpp -- the pointer from the mouse driver, or from the keyboard with a drawn arrow
#include "pointer/pointer.h"

#include "platform/dos/keyboard.h"
#include "platform/dos/mouse.h"
#include "platform/dos/system.h"
#include "platform/surface/graph.h"
#include "platform/surface/palette.h"

#include <algorithm>
#include <new>

int16_t PointerX          = 0;
int16_t PointerY          = 0;
int16_t PointerButtons    = 0;
int16_t XScale            = 0;
bool PointerVisible       = false;
bool PointerEmulated      = false;
bool KeyPending           = false;
int16_t PointerStep       = 0;
uint8_t* CursorBackground = nullptr;

static ViewPortType SavedView = {0, 0, 0, 0, false}; // viewport of the caller, while drawing
static uint16_t SavedColour   = 0;                   // drawing colour of the caller

// Each variable above as it starts; a new one goes in both places. The arrow's block, which
// a run takes once and keeps, is given back.
void PointerReset() {
    PointerX = PointerY = PointerButtons = XScale = PointerStep = 0;
    PointerVisible = PointerEmulated = KeyPending = false;
    delete[] CursorBackground;
    CursorBackground = nullptr;
    SavedView        = {0, 0, 0, 0, false};
    SavedColour      = 0;
}

// Vertices (x, y) from the hot spot, the arrow's tip; nothing of it lies above or left of
// it, so the main loop's probe one pixel up and left always sees the screen.
const PointType CursorArrow[7] = {
    {0, 0},
    {8, 0},
    {6, 2},
    {8, 4},
    {4, 8},
    {2, 6},
    {0, 8}
};

// Run-time errors of this module, reported as segment:offset like the file errors.
struct ErrorSite {
    uint16_t Code;    // the exit status too
    uint16_t Segment; // the fixed location of the failing step
    uint16_t Offset;
};
static const ErrorSite HeapOverflowSite = {203, 0x0000, 0x0310}; // CursorBackground allocation

// The keyboard emulation's keys; a scan code outside the table is handled by its character.
struct KeyRow {
    uint8_t Scan;   // PC scan code; the keypad's keys share them
    int8_t DX;      // move across, in steps
    int8_t DY;      // move down, in steps
    int16_t Step;   // the new step, 0 to keep it
    int16_t Toggle; // button bits flipped
    bool Leave;     // the key stays in the buffer for the next poll
};
static const KeyRow KeyTable[] = {
    {0x4B, -1, 0,  0,  0,                 false}, // Left arrow
    {0x4D, 1,  0,  0,  0,                 false}, // Right arrow
    {0x48, 0,  -1, 0,  0,                 false}, // Up arrow
    {0x50, 0,  1,  0,  0,                 false}, // Down arrow
    {0x47, 0,  0,  1,  0,                 false}, // Home: fine steps
    {0x49, 0,  0,  32, 0,                 false}, // Page Up: coarse steps
    {0x51, 0,  0,  8,  0,                 false}, // Page Down: normal steps
    {0x1C, 0,  0,  0,  MouseLeftButton,   false}, // Enter: left button
    {0x39, 0,  0,  0,  MouseRightButton,  false}, // Space: right button
    {0x01, 0,  0,  0,  MouseMiddleButton, false}, // Esc: middle button
    {0x00, 0,  0,  0,  0,                 true }, // scan code 0: a character typed with Alt and keypad digits
};

static constexpr uint8_t ButtonHoldBits = ShiftRightHeld | ShiftLeftHeld | CapsLockOn;

static void SaveGraphState() {
    GetViewSettings(SavedView);
    SavedColour = GetColor();
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
}

static void RestoreGraphState() {
    SetViewPort(SavedView.X1, SavedView.Y1, SavedView.X2, SavedView.Y2, SavedView.Clip);
    SetColor(SavedColour);
}

// Taken once for the life of the program and never given back.
static void AllocateCursorBackground() {
    CursorBackground = new (std::nothrow) uint8_t[ImageSize(0, 0, 8, 8)];
    if (CursorBackground == nullptr)
        RunTimeError(HeapOverflowSite.Code, HeapOverflowSite.Segment, HeapOverflowSite.Offset);
}

void PointerInit() {
    if (MouseReset() != 0) {
        PointerEmulated = false;
    } else {
        AllocateCursorBackground();
        PointerX        = int16_t(GetMaxX() / 2);
        PointerY        = int16_t(GetMaxY() / 2);
        PointerStep     = 8;
        PointerButtons  = 0;
        PointerEmulated = true;
    }
    PointerVisible = false;
    XScale         = 1;
    KeyPending     = false;
}

// The block's right edge is clamped since PutImage puts back nothing that passes the
// right edge; the bottom one too, so that only on-screen pixels are ever saved.
static void DrawArrow() {
    SaveGraphState();
    int16_t right  = PointerX + 8 > GetMaxX() ? GetMaxX() : int16_t(PointerX + 8);
    int16_t bottom = PointerY + 8 > GetMaxY() ? GetMaxY() : int16_t(PointerY + 8);
    GetImage(PointerX, PointerY, right, bottom, CursorBackground);
    SetColor(PaletteWhite);
    SetFillStyle(SolidFill, PaletteBlack);
    SetViewPort(PointerX, PointerY, GetMaxX(), GetMaxY(), ClipOn);
    FillPoly(7, CursorArrow);
    RestoreGraphState();
}

static void EraseArrow() {
    SaveGraphState();
    PutImage(PointerX, PointerY, CursorBackground, NormalPut);
    RestoreGraphState();
}

void PointerShow() {
    if (PointerVisible) return;
    if (PointerEmulated)
        DrawArrow();
    else
        MouseShowCursor();
    PointerVisible = true;
}

void PointerHide() {
    if (!PointerVisible) return;
    if (PointerEmulated)
        EraseArrow();
    else
        MouseHideCursor();
    PointerVisible = false;
}

void PointerMoveTo(int16_t x, int16_t y) {
    bool wasVisible = PointerVisible;
    if (wasVisible) PointerHide();
    if (PointerEmulated) {
        PointerX = std::clamp<int16_t>(x, 0, GetMaxX());
        PointerY = std::clamp<int16_t>(y, 0, GetMaxY());
    } else {
        MouseSetPosition(uint16_t(x * XScale), uint16_t(y));
    }
    if (wasVisible) PointerShow();
}

static void PollDriver() {
    uint16_t buttons = 0, x = 0, y = 0;
    MouseGetState(buttons, x, y);
    PointerButtons = int16_t(buttons);
    PointerX       = int16_t(int32_t(x) / XScale);
    PointerY       = int16_t(y);
}

static const KeyRow* FindKey(uint8_t scan) {
    for (const KeyRow& row : KeyTable)
        if (row.Scan == scan) return &row;
    return nullptr;
}

static void ActOnKey(const KeyCode& key) {
    const KeyRow* row = FindKey(key.Scan);
    if (row == nullptr) {
        KeyPending = key.Char != 0;
        return;
    }
    if (row->DX != 0 || row->DY != 0)
        PointerMoveTo(int16_t(PointerX + row->DX * PointerStep),
                      int16_t(PointerY + row->DY * PointerStep));
    if (row->Step != 0) PointerStep = row->Step;
    PointerButtons = int16_t(PointerButtons ^ row->Toggle);
    if (row->Leave) KeyPending = true;
}

// One new key at most a poll; Scroll Lock freezes everything, keys included.
static void PollKeyboard() {
    uint8_t shift = KeyboardShiftState();
    if (shift & ScrollLockOn) return;
    if ((shift & ButtonHoldBits) == 0) PointerButtons = 0;
    KeyCode key = {0, 0};
    // Function 0 returns at once on an empty buffer, so a key already taken by the
    // picture view's key wait makes this read a no-op rather than a wait.
    if (KeyPending) KeyboardRead(key);
    KeyPending = false;
    if (!KeyboardPeek(key)) return;
    ActOnKey(key);
    if (!KeyPending) KeyboardRead(key);
}

void PointerPoll() {
    if (PointerEmulated)
        PollKeyboard();
    else
        PollDriver();
}
