// sdl_video.cpp -- the window: palette, whole-number scaling, paced presents, full screen
#include "platform/graph.h"
#include "platform/host.h"
#include "platform/palette.h"
#include "platform/sdl/sdl_host.h"
#include "platform/trace.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Video drivers that put a window on a screen someone sees.
static const char* const DisplayDrivers[] = {"x11", "wayland", "kmsdrm", "windows", "cocoa"};

static SDL_Window* Window     = nullptr;
static SDL_Renderer* Renderer = nullptr;
static SDL_Texture* Texture   = nullptr;
static bool Pending           = false; // drawing or an exposed window not yet presented
static bool SurfaceNew        = false; // the surface changed since it went into the texture
static bool ClearNeeded       = false; // the window was exposed or resized: the letterbox too
static uint64_t LastPresentUs = 0;     // the frame the last present belongs to
static uint32_t Colours[16];           // the palette in the texture's pixel format

int SdlWholeScale(int width, int height) {
    int scale = width / ScreenWidth;
    if (height / ScreenHeight < scale) scale = height / ScreenHeight;
    return scale < 1 ? 1 : scale;
}

bool SdlDriverIsDisplay(const char* name) {
    if (name == nullptr) return false;
    for (const char* driver : DisplayDrivers)
        if (std::strcmp(name, driver) == 0) return true;
    return false;
}

// Late by a little, a present counts for the frame it was due in, so that the ms steps of the
// waits do not slow the frames down; later than that, it starts a frame of its own.
uint64_t SdlFrameStartUs(uint64_t lastPresentUs, uint64_t nowUs) {
    const uint64_t due = lastPresentUs + FrameUs;
    if (lastPresentUs == 0 || nowUs < due || nowUs - due >= FrameUs / 4) return nowUs;
    return due;
}

// Seconds and the rest apart: the counter times a million would overflow after a few hours
// of uptime at a nanosecond frequency.
uint64_t SdlCounterUs(uint64_t counter, uint64_t frequency) {
    return counter / frequency * 1000000 + counter % frequency * 1000000 / frequency;
}

uint64_t SdlNowUs() {
    static const uint64_t frequency = SDL_GetPerformanceFrequency();
    return SdlCounterUs(SDL_GetPerformanceCounter(), frequency);
}

// SDL_VIDEODRIVER set by hand means the user wants that driver, even an invisible one.
static bool DriverAccepted() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen != nullptr && chosen[0] != '\0') return true;
    return SdlDriverIsDisplay(SDL_GetCurrentVideoDriver());
}

static int DisplayScale() {
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0) return SdlWholeScale(bounds.w, bounds.h);
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) return SdlWholeScale(mode.w, mode.h);
    return 1;
}

static bool Fail(const char* what) {
    std::fprintf(stderr, "life50: %s: %s\n", what, SDL_GetError());
    SdlVideoClose();
    return false;
}

// In the window's own format where it is one of 32 bits a pixel, and without blending, so that
// drawing the texture is a plain copy of rows.
static bool OpenTexture() {
    uint32_t format = SDL_GetWindowPixelFormat(Window);
    if (SDL_BYTESPERPIXEL(format) != 4 || SDL_ISPIXELFORMAT_INDEXED(format) ||
        SDL_ISPIXELFORMAT_FOURCC(format))
        format = SDL_PIXELFORMAT_ARGB8888;
    Texture =
        SDL_CreateTexture(Renderer, format, SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
    if (Texture == nullptr) return false;
    SDL_SetTextureBlendMode(Texture, SDL_BLENDMODE_NONE);
    SDL_PixelFormat* layout = SDL_AllocFormat(format);
    if (layout == nullptr) return false;
    for (int i = 0; i < 16; i++)
        Colours[i] = SDL_MapRGBA(layout, uint8_t(PaletteRgb[i] >> 16), uint8_t(PaletteRgb[i] >> 8),
                                 uint8_t(PaletteRgb[i]), 255);
    SDL_FreeFormat(layout);
    return true;
}

bool SdlVideoOpen() {
    // Our own SIGINT/SIGTERM handlers end the run; the software path avoids a hidden GL context
    // that costs several times the processor.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Looking for a display, SDL tries each driver; the ones that find none say so themselves.
    const int saved        = SdlQuietBegin();
    const bool initialised = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SdlQuietEnd(saved);
    if (!initialised) return Fail("cannot open the display");
    if (!DriverAccepted()) {
        std::fprintf(stderr, "life50: no display (video driver %s)\n", SDL_GetCurrentVideoDriver());
        SdlVideoClose();
        return false;
    }
    const int scale = DisplayScale();
    Window          = SDL_CreateWindow("life50", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       ScreenWidth * scale, ScreenHeight * scale, SDL_WINDOW_RESIZABLE);
    if (Window == nullptr) return Fail("cannot open the window");
    SDL_SetWindowMinimumSize(Window, ScreenWidth, ScreenHeight);
    SdlDressWindow(Window);
    Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
    if (Renderer == nullptr) return Fail("cannot draw in the window");
    SDL_RenderSetLogicalSize(Renderer, ScreenWidth, ScreenHeight);
    SDL_RenderSetIntegerScale(Renderer, SDL_TRUE);
    if (!OpenTexture()) return Fail("cannot make the screen texture");
    Pending       = true;
    SurfaceNew    = true;
    ClearNeeded   = true;
    LastPresentUs = 0;
    return true;
}

void SdlVideoClose() {
    if (Texture != nullptr) SDL_DestroyTexture(Texture);
    if (Renderer != nullptr) SDL_DestroyRenderer(Renderer);
    if (Window != nullptr) SDL_DestroyWindow(Window);
    Texture  = nullptr;
    Renderer = nullptr;
    Window   = nullptr;
    Pending  = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlVideoIsOpen() {
    return Window != nullptr;
}

void SdlMarkStale() {
    Pending     = true;
    ClearNeeded = true;
}

bool SdlPresentPending() {
    if (SurfaceTakeChanged()) {
        Pending    = true;
        SurfaceNew = true;
    }
    return Pending && Window != nullptr;
}

uint64_t SdlLastPresentUs() {
    return LastPresentUs;
}

static void CopySurface() {
    void* pixels = nullptr;
    int pitch    = 0;
    if (SDL_LockTexture(Texture, nullptr, &pixels, &pitch) != 0) return;
    const uint8_t* from = SurfacePixels();
    for (int y = 0; y < ScreenHeight; y++) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
        for (int x = 0; x < ScreenWidth; x++) row[x] = Colours[from[x] & 15];
        from += ScreenWidth;
    }
    SDL_UnlockTexture(Texture);
}

// The texture is converted only when the surface changed. The software renderer keeps the
// window's pixels between presents, so the letterbox is cleared only after an expose or a
// resize; the texture covers the rest.
static void Present() {
    // Taken at the start, so presenting takes none of the next frame.
    LastPresentUs = SdlFrameStartUs(LastPresentUs, SdlNowUs());
    if (SurfaceNew) CopySurface();
    SurfaceNew = false;
    if (ClearNeeded) {
        SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
        SDL_RenderClear(Renderer);
        ClearNeeded = false;
    }
    SDL_RenderCopy(Renderer, Texture, nullptr, nullptr);
    SDL_RenderPresent(Renderer);
    Pending = false;
    Trace("present");
}

void SdlPresentIfDue() {
    if (SdlPresentPending() && SdlNowUs() - LastPresentUs >= FrameUs) Present();
}

void HostFrameDone() {
    if (!SdlPresentPending()) return;
    // Each full redraw is shown for a frame before the next one starts; the wait is rounded up
    // to whole ms rather than spun out, and the present still counts for its frame.
    const uint64_t since = SdlNowUs() - LastPresentUs;
    if (since < FrameUs) SDL_Delay(static_cast<uint32_t>((FrameUs - since + 999) / 1000));
    Present();
}

void SdlToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(Window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SdlMarkStale();
}

void SdlWindowToSurface(int wx, int wy, int16_t& x, int16_t& y) {
    float lx = 0;
    float ly = 0;
    SDL_RenderWindowToLogical(Renderer, wx, wy, &lx, &ly);
    x = SdlClamp(static_cast<int>(lx), ScreenWidth - 1);
    y = SdlClamp(static_cast<int>(ly), ScreenHeight - 1);
}

void SdlWarpTo(int16_t x, int16_t y) {
    int wx = 0;
    int wy = 0;
    // The middle of the surface pixel, so the pointer maps back to the same pixel.
    SDL_RenderLogicalToWindow(Renderer, x + 0.5f, y + 0.5f, &wx, &wy);
    SDL_WarpMouseInWindow(Window, wx, wy);
}
