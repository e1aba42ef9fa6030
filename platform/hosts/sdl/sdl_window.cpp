// sdl_window.cpp -- what the window says of itself: a title naming the board, the icon
#include "platform/dos/system.h"
#include "platform/hosts/icon.h"
#include "platform/hosts/sdl/sdl_host.h"

#include <SDL.h>

// File names have one separator here.
static const char* const Separators = "/";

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
    const char* boardFile = ParamCount() > 0 ? ParamStr(1) : nullptr;
    SDL_SetWindowTitle(window, WindowTitle(boardFile, Separators).c_str());
}
