// web_keys.cpp -- browser keys, locks, buttons and positions turned into what the PC reports
#include "platform/dos/mouse.h"
#include "platform/hosts/keytable.h"
#include "platform/hosts/web/web_host.h"
#include "platform/surface/palette.h"

#include <cstring>

// Keys taken whatever the modifiers: the browser would scroll or move the focus with them.
static const char* const PageMovingKeys[] = {"ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight",
                                             "PageUp",  "PageDown",  "Home",      "End",
                                             "Space",   "Tab",       "Backspace", "Enter"};

bool WebTranslateKey(const char* code, const char* text, bool ctrl, bool alt, KeyCode& key) {
    const KeyTableRow* row = KeyRowForCode(code);
    if (row == nullptr) return false;
    key.Scan = row->Scan;
    key.Char = row->Char;
    // One printable character as typed (Shift and Caps Lock applied); Alt and Ctrl combinations
    // carry none on the PC, but Ctrl with a letter gives the control character 1..26.
    const bool single      = text[0] != '\0' && text[1] == '\0';
    const unsigned char ch = static_cast<unsigned char>(text[0]);
    if (ctrl && single) {
        const uint8_t control = KeyControlChar(ch);
        if (control != 0) key.Char = control;
    } else if (!ctrl && !alt && single && ch >= 32 && ch < 127 && key.Char == 0) {
        key.Char = ch;
    }
    return true;
}

bool WebKeyKeepsDefault(const char* code, bool ctrl, bool alt, bool meta) {
    for (const char* moving : PageMovingKeys)
        if (std::strcmp(code, moving) == 0) return false;
    if (ctrl || alt || meta) return true;
    return code[0] == 'F' && code[1] >= '0' && code[1] <= '9'; // function keys
}

uint8_t WebShiftByte(bool leftShift, bool rightShift, uint8_t locks) {
    uint8_t shift = 0;
    if (rightShift) shift |= ShiftRightHeld;
    if (leftShift) shift |= ShiftLeftHeld;
    if ((locks & LockScroll) != 0) shift |= ScrollLockOn;
    if ((locks & LockCaps) != 0) shift |= CapsLockOn;
    return shift;
}

// DOM numbers the buttons left 0, middle 1, right 2.
uint16_t WebButtonBit(int button) {
    switch (button) {
    case 0:
        return MouseLeftButton;
    case 1:
        return MouseMiddleButton;
    case 2:
        return MouseRightButton;
    default:
        return 0;
    }
}

int16_t WebSurfacePixel(double offset, double cssSize, int pixels) {
    if (cssSize <= 0 || offset <= 0) return 0;
    const double pixel = offset * pixels / cssSize;
    if (pixel >= pixels - 1) return static_cast<int16_t>(pixels - 1);
    return static_cast<int16_t>(pixel);
}

// Canvas pixels are bytes R, G, B, A in memory order: on little-endian wasm, A is the top byte.
void WebPaletteRgba(uint32_t* rgba) {
    for (int i = 0; i < 16; i++) {
        const ColourBytes c = PaletteColour(i);
        rgba[i]             = 0xFF000000u | uint32_t(c.Blue) << 16 | uint32_t(c.Green) << 8 | c.Red;
    }
}
