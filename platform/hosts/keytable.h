// keytable.h -- the keys both real hosts know: USB usage, browser code name, PC scan code
#pragma once

#include <cstdint>

// USB HID keyboard usages are SDL's scancode numbers and the names browsers give the same
// physical keys, so the window and the page share one table.
struct KeyTableRow {
    uint16_t Usage;   // USB HID usage (SDL scancode)
    const char* Code; // the browser's KeyboardEvent.code
    uint8_t Scan;     // PC scan code
    uint8_t Char;     // character made from the key itself; 0 when text follows or there is none
};

const KeyTableRow* KeyRowForUsage(int usage);       // nullptr for keys left out
const KeyTableRow* KeyRowForCode(const char* code); // the same by the browser's name
// The same by the PC's make code and its E0 prefix (Windows' key messages carry both).
const KeyTableRow* KeyRowForMakeCode(int make, bool extended);
uint8_t KeyControlChar(int letter); // Ctrl with 'a'..'z' gives 1..26; else 0
