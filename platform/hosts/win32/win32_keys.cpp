// win32_keys.cpp -- key messages turned into what the PC reports, placement and the title
#include "platform/hosts/keytable.h"
#include "platform/hosts/win32/win32_host.h"
#include "platform/surface/graph.h"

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

int Win32Clamp(int value, int max) {
    return value < 0 ? 0 : value > max ? max : value;
}

Win32Placement Win32Place(int width, int height) {
    Win32Placement place;
    place.Scale =
        width / ScreenWidth < height / ScreenHeight ? width / ScreenWidth : height / ScreenHeight;
    if (place.Scale < 1) place.Scale = 1;
    place.X = (width - ScreenWidth * place.Scale) / 2;
    place.Y = (height - ScreenHeight * place.Scale) / 2;
    if (place.X < 0) place.X = 0;
    if (place.Y < 0) place.Y = 0;
    return place;
}

// The last part of the board file's name, either slash ending it.
std::string Win32WindowTitle(const char* boardFile) {
    std::string name = boardFile == nullptr ? "" : boardFile;
    if (name.empty()) return "life50";
    const size_t end = name.find_last_not_of("/\\");
    if (end == std::string::npos) return "life50 - " + name.substr(0, 1);
    name.erase(end + 1);
    const size_t slash = name.find_last_of("/\\:");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    return "life50 - " + name;
}
