// keytable.cpp -- the keys both real hosts know, and the control characters
#include "platform/hosts/keytable.h"

#include <algorithm>
#include <cstring>
#include <iterator>

// Keys left out (modifiers, locks, Print Screen) never enter the keyboard buffer.
static const KeyTableRow KeyTable[] = {
  // usage  browser code    scan  char
    {41,  "Escape",         0x01, 27},
    {30,  "Digit1",         0x02, 0 },
    {31,  "Digit2",         0x03, 0 },
    {32,  "Digit3",         0x04, 0 },
    {33,  "Digit4",         0x05, 0 },
    {34,  "Digit5",         0x06, 0 },
    {35,  "Digit6",         0x07, 0 },
    {36,  "Digit7",         0x08, 0 },
    {37,  "Digit8",         0x09, 0 },
    {38,  "Digit9",         0x0A, 0 },
    {39,  "Digit0",         0x0B, 0 },
    {45,  "Minus",          0x0C, 0 },
    {46,  "Equal",          0x0D, 0 },
    {42,  "Backspace",      0x0E, 8 },
    {43,  "Tab",            0x0F, 9 },
    {20,  "KeyQ",           0x10, 0 },
    {26,  "KeyW",           0x11, 0 },
    {8,   "KeyE",           0x12, 0 },
    {21,  "KeyR",           0x13, 0 },
    {23,  "KeyT",           0x14, 0 },
    {28,  "KeyY",           0x15, 0 },
    {24,  "KeyU",           0x16, 0 },
    {12,  "KeyI",           0x17, 0 },
    {18,  "KeyO",           0x18, 0 },
    {19,  "KeyP",           0x19, 0 },
    {47,  "BracketLeft",    0x1A, 0 },
    {48,  "BracketRight",   0x1B, 0 },
    {40,  "Enter",          0x1C, 13},
    {88,  "NumpadEnter",    0x1C, 13},
    {4,   "KeyA",           0x1E, 0 },
    {22,  "KeyS",           0x1F, 0 },
    {7,   "KeyD",           0x20, 0 },
    {9,   "KeyF",           0x21, 0 },
    {10,  "KeyG",           0x22, 0 },
    {11,  "KeyH",           0x23, 0 },
    {13,  "KeyJ",           0x24, 0 },
    {14,  "KeyK",           0x25, 0 },
    {15,  "KeyL",           0x26, 0 },
    {51,  "Semicolon",      0x27, 0 },
    {52,  "Quote",          0x28, 0 },
    {53,  "Backquote",      0x29, 0 },
    {49,  "Backslash",      0x2B, 0 },
    {29,  "KeyZ",           0x2C, 0 },
    {27,  "KeyX",           0x2D, 0 },
    {6,   "KeyC",           0x2E, 0 },
    {25,  "KeyV",           0x2F, 0 },
    {5,   "KeyB",           0x30, 0 },
    {17,  "KeyN",           0x31, 0 },
    {16,  "KeyM",           0x32, 0 },
    {54,  "Comma",          0x33, 0 },
    {55,  "Period",         0x34, 0 },
    {56,  "Slash",          0x35, 0 },
    {84,  "NumpadDivide",   0x35, 0 },
    {85,  "NumpadMultiply", 0x37, 0 },
    {44,  "Space",          0x39, 32},
    {58,  "F1",             0x3B, 0 },
    {59,  "F2",             0x3C, 0 },
    {60,  "F3",             0x3D, 0 },
    {61,  "F4",             0x3E, 0 },
    {62,  "F5",             0x3F, 0 },
    {63,  "F6",             0x40, 0 },
    {64,  "F7",             0x41, 0 },
    {65,  "F8",             0x42, 0 },
    {66,  "F9",             0x43, 0 },
    {67,  "F10",            0x44, 0 },
    {74,  "Home",           0x47, 0 },
    {95,  "Numpad7",        0x47, 0 },
    {82,  "ArrowUp",        0x48, 0 },
    {96,  "Numpad8",        0x48, 0 },
    {75,  "PageUp",         0x49, 0 },
    {97,  "Numpad9",        0x49, 0 },
    {86,  "NumpadSubtract", 0x4A, 0 },
    {80,  "ArrowLeft",      0x4B, 0 },
    {92,  "Numpad4",        0x4B, 0 },
    {93,  "Numpad5",        0x4C, 0 },
    {79,  "ArrowRight",     0x4D, 0 },
    {94,  "Numpad6",        0x4D, 0 },
    {87,  "NumpadAdd",      0x4E, 0 },
    {77,  "End",            0x4F, 0 },
    {89,  "Numpad1",        0x4F, 0 },
    {81,  "ArrowDown",      0x50, 0 },
    {90,  "Numpad2",        0x50, 0 },
    {78,  "PageDown",       0x51, 0 },
    {91,  "Numpad3",        0x51, 0 },
    {73,  "Insert",         0x52, 0 },
    {98,  "Numpad0",        0x52, 0 },
    {76,  "Delete",         0x53, 0 },
    {99,  "NumpadDecimal",  0x53, 0 },
    {100, "IntlBackslash",  0x56, 0 },
    {68,  "F11",            0x85, 0 }, // the window takes it for full screen before the table
    {69,  "F12",            0x86, 0 },
};

// Each usage stands in one row only, so row order does not matter here. The result points into the
// static table: it stays valid for the whole run and is not the caller's to free. Null means the
// key is one the table leaves out.
const KeyTableRow* KeyRowForUsage(int usage) {
    for (const KeyTableRow& row : KeyTable)
        if (row.Usage == usage) return &row;
    return nullptr;
}

// The comparison is exact and case-sensitive, and code must be a terminated string, not null,
// since strcmp reads it directly.
const KeyTableRow* KeyRowForCode(const char* code) {
    for (const KeyTableRow& row : KeyTable)
        if (std::strcmp(row.Code, code) == 0) return &row;
    return nullptr;
}

// Keys with the E0 prefix that the table holds: the cursor block, keypad Enter and divide.
// The others (Right Ctrl and Alt, Print Screen, the Windows keys) are left out.
static const uint8_t ExtendedMakeCodes[] = {0x1C, 0x35, 0x47, 0x48, 0x49, 0x4B,
                                            0x4D, 0x4F, 0x50, 0x51, 0x52, 0x53};
constexpr int MakeF11  = 0x57; // their make codes; the BIOS reports them as 0x85 and 0x86
constexpr int MakeF12  = 0x58;
constexpr int UsageF11 = 68;
constexpr int UsageF12 = 69;

// Several keys share a scan code, and the first row listed wins: 0x1C gives Enter with or without
// the prefix, not NumpadEnter, and 0x47 gives Home, not Numpad7. Rows that share a code agree in
// scan and character and differ in usage and browser code, so moving rows changes only those last
// two for a caller.
const KeyTableRow* KeyRowForMakeCode(int make, bool extended) {
    const auto* const end = std::end(ExtendedMakeCodes);
    // The prefix changes which key a code means, so a prefixed code must be listed above to go
    // further. Prefixed 0x37 belongs to Print Screen; without this test it would match the
    // NumpadMultiply row. Codes without the prefix skip the test.
    if (extended && std::find(std::begin(ExtendedMakeCodes), end, make) == end) return nullptr;
    // The table's scan column holds what the BIOS reports, so searching it for 0x57 would find
    // nothing; going by usage 68 reaches the F11 row with its 0x85. In the other direction, the
    // limit in the loop below keeps a raw 0x85, the release of Digit4 (0x05 with the top bit set),
    // from being taken for F11.
    if (make == MakeF11) return KeyRowForUsage(UsageF11);
    if (make == MakeF12) return KeyRowForUsage(UsageF12);
    // Past 0x7F a byte is a release, never a key.
    for (const KeyTableRow& row : KeyTable)
        if (row.Scan == make && make < 0x80) return &row;
    // Ends here for makes that have no row, such as 0x1D for Left Ctrl, and for release bytes.
    return nullptr;
}

// Gives the character that Ctrl with a letter types, 1 for A up to 26 for Z. 0 means the argument
// was not a letter, and no letter yields it.
uint8_t KeyControlChar(int letter) {
    // Capitals are folded first, so Shift or Caps Lock makes no difference: 'C' is 67, becomes 99,
    // and 99 - 97 + 1 gives 3, the same as for 'c'.
    if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    // Digits, punctuation and codes outside ASCII stop here, which keeps the result below within 1
    // to 26 and the cast to a byte lossless.
    if (letter < 'a' || letter > 'z') return 0;
    return static_cast<uint8_t>(letter - 'a' + 1);
}
