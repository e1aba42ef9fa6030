// types.h -- what both sides of the host interface name: a key, the shift byte, the screen
#pragma once

#include <cstdint>

constexpr int ScreenWidth  = 640; // the surface a host shows, in pixels
constexpr int ScreenHeight = 480;

constexpr uint8_t ShiftRightHeld = 0x01; // shift byte bits
constexpr uint8_t ShiftLeftHeld  = 0x02;
constexpr uint8_t ScrollLockOn   = 0x10;
constexpr uint8_t CapsLockOn     = 0x40;

struct KeyCode {
    uint8_t Scan; // PC scan code
    uint8_t Char; // character, 0 for keys without one
};
