// keyboard.h -- the fifteen-key keyboard buffer and the keyboard functions 0 to 2
#pragma once

#include <cstdint>

constexpr uint8_t ShiftRightHeld = 0x01; // shift byte bits
constexpr uint8_t ShiftLeftHeld  = 0x02;
constexpr uint8_t ScrollLockOn   = 0x10;
constexpr uint8_t CapsLockOn     = 0x40;

constexpr int KeyBufferSize = 15;

struct KeyCode {
    uint8_t Scan; // PC scan code
    uint8_t Char; // character, 0 for keys without one
};

bool KeyboardRead(KeyCode& key); // function 0: takes the first key; false at once when none waits
bool KeyboardPeek(KeyCode& key); // function 1: the first key stays in the buffer; false when none
uint8_t KeyboardShiftState();    // function 2: the shift byte (this read is a poll)
bool KeyboardTake(KeyCode& key); // function 0 without its trace line (ReadKey)

// The hosts fill the buffer through platform/hosts/host.h.
