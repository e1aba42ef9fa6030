// mouse.h -- the mouse driver's functions 0 to 4
#pragma once

#include <cstdint>

uint16_t MouseReset();  // function 0: 0xFFFF when a driver is installed, else 0; cursor hidden
void MouseShowCursor(); // function 1: the driver's cursor follows the mouse
void MouseHideCursor(); // function 2: the driver's cursor goes away
void MouseGetState(uint16_t& buttons, uint16_t& x,
                   uint16_t& y);               // function 3: bits 1 left, 2 right, 4 middle
void MouseSetPosition(uint16_t x, uint16_t y); // function 4: moves the mouse
