// win32_keys.cpp -- key messages turned into what the PC reports
#include "platform/hosts/keytable.h"
#include "platform/hosts/win32/win32_host.h"

constexpr uint32_t ExtendedBit = 1u << 24; // lParam: the key has the E0 prefix
constexpr int MakeF11          = 0x57;
constexpr int MakeEnter        = 0x1C;

static int MakeCodeOf(uint32_t lParam) {
    return static_cast<int>((lParam >> 16) & 0xFF);
}

bool Win32HostKey(uint32_t lParam, bool alt) {
    const int make = MakeCodeOf(lParam);
    return make == MakeF11 || (make == MakeEnter && alt);
}

bool Win32TranslateKey(uint32_t lParam, int virtualKey, bool ctrl, KeyCode& key) {
    const KeyTableRow* row = KeyRowForMakeCode(MakeCodeOf(lParam), (lParam & ExtendedBit) != 0);
    if (row == nullptr) return false;
    key.Scan = row->Scan;
    key.Char = row->Char;
    // Ctrl with a letter gives the control character 1..26, as the BIOS does; the virtual
    // keys of the letters are their capitals.
    if (ctrl && KeyControlChar(virtualKey) != 0) key.Char = KeyControlChar(virtualKey);
    return true;
}

bool Win32KeyTakesText(const KeyCode& key, bool alt, bool ctrl) {
    return key.Char == 0 && !alt && !ctrl;
}
