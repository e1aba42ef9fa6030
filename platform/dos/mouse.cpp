// mouse.cpp -- the mouse driver's functions 0 to 4 over the host's pointer
#include "platform/dos/mouse.h"

#include "platform/dos/keyboard.h"
#include "platform/dos/trace.h"
#include "platform/interface/host.h"

#include <cstdlib>
#include <cstring>

static uint16_t Presses    = 0;     // buttons pressed since the last read, even if released since
static bool DriverReported = false; // the last reset answered a driver: the mouse is the pointer
static uint16_t LastRead   = 0;     // the buttons the last read reported
static uint16_t HeldAtWait = 0;     // the buttons down as the last key wait began
static uint16_t Dropped    = 0;     // pressed during the last key wait and not released since

// LIFE50_MOUSE=none runs the program as on a machine without a mouse driver.
static bool MouseWanted() {
    const char* setting = std::getenv("LIFE50_MOUSE");
    return setting == nullptr || std::strcmp(setting, "none") != 0;
}

// Function 0: like a driver reset, the cursor starts hidden and no press is counted.
uint16_t MouseReset() {
    Presses         = 0;
    LastRead        = 0;
    HeldAtWait      = 0;
    Dropped         = 0;
    DriverReported  = MouseWanted() && HostMouseInstalled();
    uint16_t status = DriverReported ? 0xFFFF : 0;
    HostMouseCursor(false);
    Trace("mouse 0 -> 0x%04X", status);
    return status;
}

// Function 1.
void MouseShowCursor() {
    HostMouseCursor(true);
    Trace("mouse 1");
}

// Function 2.
void MouseHideCursor() {
    HostMouseCursor(false);
    Trace("mouse 2");
}

// Function 3: reading the mouse is one poll of the input. A click shorter than the time
// between two reads still shows, once.
void MouseGetState(uint16_t& buttons, uint16_t& x, uint16_t& y) {
    HostPoll();
    int16_t hostX = 0;
    int16_t hostY = 0;
    HostMouseState(buttons, hostX, hostY);
    Dropped  = static_cast<uint16_t>(Dropped & buttons); // released: it counts again
    buttons  = static_cast<uint16_t>((buttons & ~Dropped) | Presses);
    Presses  = 0;
    LastRead = buttons;
    x        = static_cast<uint16_t>(hostX);
    y        = static_cast<uint16_t>(hostY);
    Trace("mouse 3 -> %u %u %u", buttons, x, y);
}

// Function 4.
void MouseSetPosition(uint16_t x, uint16_t y) {
    HostMouseWarp(static_cast<int16_t>(x), static_cast<int16_t>(y));
    Trace("mouse 4 %u %u", x, y);
}

void MousePressed(uint16_t buttons) {
    Presses |= buttons;
    Dropped = static_cast<uint16_t>(Dropped & ~buttons); // a new press after the wait counts
}

void MouseKeyWaitBegins() {
    int16_t x = 0, y = 0;
    HostMouseState(HeldAtWait, x, y);
}

// A click during the wait is forgotten; a button pressed during it and still down is not
// reported until it is released. One held since before the wait is not the wait's.
void MouseKeyWaitEnds() {
    uint16_t down = 0;
    int16_t x = 0, y = 0;
    HostMouseState(down, x, y);
    Dropped = static_cast<uint16_t>((down & ~HeldAtWait) | Presses);
    Presses = 0;
}

// A read that reported a button is followed by one that does not sleep, which reports it up.
// Without a driver the keyboard moves the pointer: a key waiting is a move or a press to come,
// Shift or Caps Lock hold a button, Scroll Lock freezes one. With it, keys are not its input.
bool InputAtRest() {
    constexpr uint8_t Holding = ShiftRightHeld | ShiftLeftHeld | CapsLockOn | ScrollLockOn;
    uint16_t buttons          = 0;
    int16_t x = 0, y = 0;
    HostMouseState(buttons, x, y);
    if (buttons != 0 || Presses != 0 || LastRead != 0) return false;
    if (DriverReported) return true;
    return KeyboardCount() == 0 && (HostShiftState() & Holding) == 0;
}
