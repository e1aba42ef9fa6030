// mouse.h -- the mouse driver's functions 0 to 4
#pragma once

#include <cstdint>

constexpr uint16_t MouseLeftButton   = 0x01; // button bits of function 3
constexpr uint16_t MouseRightButton  = 0x02;
constexpr uint16_t MouseMiddleButton = 0x04;

uint16_t MouseReset();  // function 0: 0xFFFF when a driver is installed, else 0; cursor hidden
void MouseShowCursor(); // function 1: the driver's cursor follows the mouse
void MouseHideCursor(); // function 2: the driver's cursor goes away
void MouseGetState(uint16_t& buttons, uint16_t& x,
                   uint16_t& y);               // function 3: the buttons down, the position
void MouseSetPosition(uint16_t x, uint16_t y); // function 4: moves the mouse

// The key wait (ReadKey) brackets itself with these: the presses made during it, quick or
// still held, are not reported after it, so a click on the picture view does nothing.
void MouseKeyWaitBegins();
void MouseKeyWaitEnds();
