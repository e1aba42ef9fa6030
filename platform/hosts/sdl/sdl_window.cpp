// sdl_window.cpp -- what the window says of itself: a title naming the board, the icon
#include "platform/dos/system.h"
#include "platform/hosts/icon.h"
#include "platform/hosts/sdl/sdl_host.h"

#include <SDL.h>

// The length of the well-formed UTF-8 sequence at text[i], or 0 when it is not one.
static size_t Utf8Length(const std::string& text, size_t i) {
    const auto byte    = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; k++)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    const uint8_t second = byte(i + 1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

// A file name may hold any bytes; the window system takes UTF-8 only.
static std::string ValidUtf8(const std::string& text) {
    std::string valid;
    for (size_t i = 0; i < text.size();) {
        size_t length = Utf8Length(text, i);
        if (length == 0) {
            valid += "\xEF\xBF\xBD"; // the replacement character
            i++;
            continue;
        }
        valid.append(text, i, length);
        i += length;
    }
    return valid;
}

std::string SdlWindowTitle(const char* boardFile) {
    std::string name = boardFile == nullptr ? "" : boardFile;
    if (name.empty()) return "life50";
    size_t end = name.find_last_not_of('/');
    if (end != std::string::npos) {
        name.erase(end + 1);
        name.erase(0, name.rfind('/') + 1);
    } else {
        name = "/";
    }
    return "life50 - " + ValidUtf8(name);
}

// The icon before the title: whoever sees the title finds the icon already there.
void SdlDressWindow(SDL_Window* window) {
    std::vector<uint8_t> pixels = IconPixels(ProgramIconCells(), WindowIconSize);
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), WindowIconSize, WindowIconSize, 32,
                                           WindowIconSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon != nullptr) { // a window without an icon still works
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    SDL_SetWindowTitle(window, SdlWindowTitle(ParamCount() > 0 ? ParamStr(1) : nullptr).c_str());
}
