// sdl_keys.cpp -- SDL keys, modifiers and buttons turned into what the PC reports
#include "platform/sdl/sdl_host.h"

#include <SDL.h>

// Turns SDL key, modifier and mouse button values into PC-style codes and bits, and clamps
// coordinates to the 16-bit range the surface calls take. A key press goes through up to three
// steps: SdlHostKey tells whether the host keeps it, SdlTranslateKey looks up its codes in
// KeyTable, and SdlKeyTakesText tells from that result whether a character may still come from
// text input. The order matters, since the table also has rows for F11 and Enter and would
// translate the host's own keys. Nothing here changes shared state, so each result depends on the
// arguments and constant data alone.
struct KeyRow {
    SDL_Scancode Sdl;
    // Not unique: Home and keypad 7 both give 0x47, so a scan code does not lead back to a single
    // SDL key.
    uint8_t Scan; // PC scan code
    uint8_t Char; // character made from the key itself; 0 when text follows or there is none
};

// Keys left out (modifiers, locks, Print Screen) never enter the keyboard buffer.
static const KeyRow KeyTable[] = {
  // SDL scancode                 scan  char
    {SDL_SCANCODE_ESCAPE,         0x01, 27},
    {SDL_SCANCODE_1,              0x02, 0 },
    {SDL_SCANCODE_2,              0x03, 0 },
    {SDL_SCANCODE_3,              0x04, 0 },
    {SDL_SCANCODE_4,              0x05, 0 },
    {SDL_SCANCODE_5,              0x06, 0 },
    {SDL_SCANCODE_6,              0x07, 0 },
    {SDL_SCANCODE_7,              0x08, 0 },
    {SDL_SCANCODE_8,              0x09, 0 },
    {SDL_SCANCODE_9,              0x0A, 0 },
    {SDL_SCANCODE_0,              0x0B, 0 },
    {SDL_SCANCODE_MINUS,          0x0C, 0 },
    {SDL_SCANCODE_EQUALS,         0x0D, 0 },
    {SDL_SCANCODE_BACKSPACE,      0x0E, 8 },
    {SDL_SCANCODE_TAB,            0x0F, 9 },
    {SDL_SCANCODE_Q,              0x10, 0 },
    {SDL_SCANCODE_W,              0x11, 0 },
    {SDL_SCANCODE_E,              0x12, 0 },
    {SDL_SCANCODE_R,              0x13, 0 },
    {SDL_SCANCODE_T,              0x14, 0 },
    {SDL_SCANCODE_Y,              0x15, 0 },
    {SDL_SCANCODE_U,              0x16, 0 },
    {SDL_SCANCODE_I,              0x17, 0 },
    {SDL_SCANCODE_O,              0x18, 0 },
    {SDL_SCANCODE_P,              0x19, 0 },
    {SDL_SCANCODE_LEFTBRACKET,    0x1A, 0 },
    {SDL_SCANCODE_RIGHTBRACKET,   0x1B, 0 },
    {SDL_SCANCODE_RETURN,         0x1C, 13},
    {SDL_SCANCODE_KP_ENTER,       0x1C, 13},
    {SDL_SCANCODE_A,              0x1E, 0 },
    {SDL_SCANCODE_S,              0x1F, 0 },
    {SDL_SCANCODE_D,              0x20, 0 },
    {SDL_SCANCODE_F,              0x21, 0 },
    {SDL_SCANCODE_G,              0x22, 0 },
    {SDL_SCANCODE_H,              0x23, 0 },
    {SDL_SCANCODE_J,              0x24, 0 },
    {SDL_SCANCODE_K,              0x25, 0 },
    {SDL_SCANCODE_L,              0x26, 0 },
    {SDL_SCANCODE_SEMICOLON,      0x27, 0 },
    {SDL_SCANCODE_APOSTROPHE,     0x28, 0 },
    {SDL_SCANCODE_GRAVE,          0x29, 0 },
    {SDL_SCANCODE_BACKSLASH,      0x2B, 0 },
    {SDL_SCANCODE_Z,              0x2C, 0 },
    {SDL_SCANCODE_X,              0x2D, 0 },
    {SDL_SCANCODE_C,              0x2E, 0 },
    {SDL_SCANCODE_V,              0x2F, 0 },
    {SDL_SCANCODE_B,              0x30, 0 },
    {SDL_SCANCODE_N,              0x31, 0 },
    {SDL_SCANCODE_M,              0x32, 0 },
    {SDL_SCANCODE_COMMA,          0x33, 0 },
    {SDL_SCANCODE_PERIOD,         0x34, 0 },
    {SDL_SCANCODE_SLASH,          0x35, 0 },
    {SDL_SCANCODE_KP_DIVIDE,      0x35, 0 },
    {SDL_SCANCODE_KP_MULTIPLY,    0x37, 0 },
    {SDL_SCANCODE_SPACE,          0x39, 32},
    {SDL_SCANCODE_F1,             0x3B, 0 },
    {SDL_SCANCODE_F2,             0x3C, 0 },
    {SDL_SCANCODE_F3,             0x3D, 0 },
    {SDL_SCANCODE_F4,             0x3E, 0 },
    {SDL_SCANCODE_F5,             0x3F, 0 },
    {SDL_SCANCODE_F6,             0x40, 0 },
    {SDL_SCANCODE_F7,             0x41, 0 },
    {SDL_SCANCODE_F8,             0x42, 0 },
    {SDL_SCANCODE_F9,             0x43, 0 },
    {SDL_SCANCODE_F10,            0x44, 0 },
    {SDL_SCANCODE_HOME,           0x47, 0 },
    {SDL_SCANCODE_KP_7,           0x47, 0 },
    {SDL_SCANCODE_UP,             0x48, 0 },
    {SDL_SCANCODE_KP_8,           0x48, 0 },
    {SDL_SCANCODE_PAGEUP,         0x49, 0 },
    {SDL_SCANCODE_KP_9,           0x49, 0 },
    {SDL_SCANCODE_KP_MINUS,       0x4A, 0 },
    {SDL_SCANCODE_LEFT,           0x4B, 0 },
    {SDL_SCANCODE_KP_4,           0x4B, 0 },
    {SDL_SCANCODE_KP_5,           0x4C, 0 },
    {SDL_SCANCODE_RIGHT,          0x4D, 0 },
    {SDL_SCANCODE_KP_6,           0x4D, 0 },
    {SDL_SCANCODE_KP_PLUS,        0x4E, 0 },
    {SDL_SCANCODE_END,            0x4F, 0 },
    {SDL_SCANCODE_KP_1,           0x4F, 0 },
    {SDL_SCANCODE_DOWN,           0x50, 0 },
    {SDL_SCANCODE_KP_2,           0x50, 0 },
    {SDL_SCANCODE_PAGEDOWN,       0x51, 0 },
    {SDL_SCANCODE_KP_3,           0x51, 0 },
    {SDL_SCANCODE_INSERT,         0x52, 0 },
    {SDL_SCANCODE_KP_0,           0x52, 0 },
    {SDL_SCANCODE_DELETE,         0x53, 0 },
    {SDL_SCANCODE_KP_PERIOD,      0x53, 0 },
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, 0 },
    {SDL_SCANCODE_F11,            0x85, 0 }, // taken by the full-screen toggle before the table
    {SDL_SCANCODE_F12,            0x86, 0 },
};

// F11 counts whatever modifiers are held; either Enter counts only with Alt, left or right, since
// KMOD_ALT covers both bits. Plain Enter stays a key for the program.
bool SdlHostKey(int scancode, uint16_t mods) {
    if (scancode == SDL_SCANCODE_F11) return true;
    const bool enter = scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
    return enter && (mods & KMOD_ALT) != 0;
}

// Searches the table from the top. When no row matches, it returns false and leaves key as it was,
// so the caller may read key only after true.
bool SdlTranslateKey(int scancode, int symbol, uint16_t mods, KeyCode& key) {
    for (const KeyRow& row : KeyTable) {
        if (row.Sdl != scancode) continue;
        key.Scan = row.Scan;
        // The table's character stands unless Ctrl is held with a letter. The letter comes from
        // symbol, which follows the keyboard layout, while the scan code follows the key's
        // position: Ctrl with 'c' (99) gives 99 - 97 + 1 = 3.
        key.Char = row.Char;
        // Ctrl with a letter gives the control character 1..26, as the BIOS does.
        if ((mods & KMOD_CTRL) != 0 && symbol >= 'a' && symbol <= 'z')
            key.Char = static_cast<uint8_t>(symbol - 'a' + 1);
        return true;
    }
    return false;
}

// Expects a key filled in by SdlTranslateKey. F1 and the arrows have Char 0 too and also give
// true, so true means that text may be taken, not that any will arrive.
bool SdlKeyTakesText(const KeyCode& key, uint16_t mods) {
    // Alt and Ctrl combinations carry no character on the PC; a key with its own character
    // (Enter, Space, a control character) is complete already.
    return key.Char == 0 && (mods & (KMOD_ALT | KMOD_CTRL)) == 0;
}

// Held keys and lock states are combined in one byte. Ctrl, Alt and Num Lock have no bit here and
// leave it unchanged.
uint8_t SdlShiftByte(uint16_t mods) {
    uint8_t shift = 0;
    if ((mods & KMOD_RSHIFT) != 0) shift |= ShiftRightHeld;
    if ((mods & KMOD_LSHIFT) != 0) shift |= ShiftLeftHeld;
    if ((mods & KMOD_SCROLL) != 0) shift |= ScrollLockOn;
    if ((mods & KMOD_CAPS) != 0) shift |= CapsLockOn;
    return shift;
}

// SDL numbers the buttons left 1, middle 2, right 3, while the bits here put right before middle,
// so a plain shift by the button number would swap those two. Further buttons give 0.
uint16_t SdlButtonBit(int button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 4;
    default:
        return 0;
    }
}

// Converts a whole SDL button state: a mask of 5, left and right held, becomes 1 | 2 = 3.
uint16_t SdlButtonBits(uint32_t mask) {
    uint16_t bits = 0;
    // Relies on the middle button's number lying between left and right; side buttons come after
    // right and are not looked at.
    for (int button = SDL_BUTTON_LEFT; button <= SDL_BUTTON_RIGHT; button++)
        if ((mask & SDL_BUTTON(button)) != 0) bits |= SdlButtonBit(button);
    return bits;
}

// Both ends are allowed, so callers pass the last valid coordinate, not the size: with max 639,
// 700 gives 639 and -3 gives 0. The limits are checked on the int, before narrowing, so a large
// value cannot wrap. max itself must lie in 0..32767.
int16_t SdlClamp(int value, int max) {
    if (value < 0) return 0;
    if (value > max) return static_cast<int16_t>(max);
    return static_cast<int16_t>(value);
}
