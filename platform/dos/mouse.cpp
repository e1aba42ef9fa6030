// mouse.cpp -- the mouse driver's functions 0 to 4 over the host's pointer
#include "platform/dos/mouse.h"

#include "platform/dos/trace.h"
#include "platform/hosts/host.h"

#include <cstdlib>
#include <cstring>

static uint16_t Presses = 0; // buttons pressed since the last read, even if released since

// LIFE50_MOUSE=none runs the program as on a machine without a mouse driver.
static bool MouseWanted() {
    const char* setting = std::getenv("LIFE50_MOUSE");
    return setting == nullptr || std::strcmp(setting, "none") != 0;
}

// Function 0: like a driver reset, the cursor starts hidden and no press is counted.
uint16_t MouseReset() {
    Presses         = 0;
    uint16_t status = MouseWanted() && HostMouseInstalled() ? 0xFFFF : 0;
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
    buttons |= Presses;
    Presses = 0;
    x       = static_cast<uint16_t>(hostX);
    y       = static_cast<uint16_t>(hostY);
    Trace("mouse 3 -> %u %u %u", buttons, x, y);
}

// Function 4.
void MouseSetPosition(uint16_t x, uint16_t y) {
    HostMouseWarp(static_cast<int16_t>(x), static_cast<int16_t>(y));
    Trace("mouse 4 %u %u", x, y);
}

void MousePressed(uint16_t buttons) {
    Presses |= buttons;
}
