// keyboard.h -- the fifteen-key keyboard buffer and the keyboard functions 0 to 2
#pragma once

#include "platform/interface/types.h" // KeyCode and the shift byte's bits

#include <cstdint>

constexpr int KeyBufferSize = 15;

bool KeyboardRead(KeyCode& key); // function 0: takes the first key; false at once when none waits
bool KeyboardPeek(KeyCode& key); // function 1: the first key stays in the buffer; false when none
uint8_t KeyboardShiftState();    // function 2: the shift byte (this read is a poll)
bool KeyboardTake(KeyCode& key); // function 0 without its trace line (ReadKey)

// The hosts fill the buffer through platform/interface/host.h.
