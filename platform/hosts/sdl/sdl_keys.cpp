// sdl_keys.cpp -- SDL keys, modifiers and buttons turned into what the PC reports
#include "platform/dos/mouse.h"
#include "platform/hosts/keytable.h"
#include "platform/hosts/sdl/sdl_host.h"

#include <SDL.h>

// SDL's scancodes are the USB usages of the shared table.
static_assert(SDL_SCANCODE_A == 4 && SDL_SCANCODE_RETURN == 40 && SDL_SCANCODE_F1 == 58 &&
              SDL_SCANCODE_RIGHT == 79 && SDL_SCANCODE_KP_1 == 89 &&
              SDL_SCANCODE_NONUSBACKSLASH == 100);

bool SdlHostKey(int scancode, uint16_t mods) {
    if (scancode == SDL_SCANCODE_F11) return true;
    const bool enter = scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
    return enter && (mods & KMOD_ALT) != 0;
}

bool SdlTranslateKey(int scancode, int symbol, uint16_t mods, KeyCode& key) {
    const KeyTableRow* row = KeyRowForUsage(scancode);
    if (row == nullptr) return false;
    key.Scan = row->Scan;
    key.Char = row->Char;
    // Ctrl with a letter gives the control character 1..26, as the BIOS does.
    if ((mods & KMOD_CTRL) != 0 && KeyControlChar(symbol) != 0) key.Char = KeyControlChar(symbol);
    return true;
}

bool SdlKeyTakesText(const KeyCode& key, uint16_t mods) {
    // Alt and Ctrl combinations carry no character on the PC; a key with its own character
    // (Enter, Space, a control character) is complete already.
    return key.Char == 0 && (mods & (KMOD_ALT | KMOD_CTRL)) == 0;
}

uint8_t SdlShiftByte(uint16_t mods) {
    uint8_t shift = 0;
    if ((mods & KMOD_RSHIFT) != 0) shift |= ShiftRightHeld;
    if ((mods & KMOD_LSHIFT) != 0) shift |= ShiftLeftHeld;
    if ((mods & KMOD_SCROLL) != 0) shift |= ScrollLockOn;
    if ((mods & KMOD_CAPS) != 0) shift |= CapsLockOn;
    return shift;
}

uint16_t SdlButtonBit(int button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseLeftButton;
    case SDL_BUTTON_RIGHT:
        return MouseRightButton;
    case SDL_BUTTON_MIDDLE:
        return MouseMiddleButton;
    default:
        return 0;
    }
}

uint16_t SdlButtonBits(uint32_t mask) {
    uint16_t bits = 0;
    for (int button = SDL_BUTTON_LEFT; button <= SDL_BUTTON_RIGHT; button++)
        if ((mask & SDL_BUTTON(button)) != 0) bits |= SdlButtonBit(button);
    return bits;
}
