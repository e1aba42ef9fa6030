// sdl_video.cpp -- the window: palette, whole-number scaling, paced presents, full screen
#include "platform/dos/trace.h"
#include "platform/hosts/frame.h"
#include "platform/hosts/sdl/sdl_host.h"
#include "platform/interface/host.h"
#include "platform/surface/graph.h"
#include "platform/surface/palette.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Video drivers that put a window on a screen someone sees.
static const char* const DisplayDrivers[] = {"x11", "wayland", "kmsdrm", "windows", "cocoa"};

static SDL_Window* Window     = nullptr;
static bool Pending           = false; // drawing or an exposed window not yet presented
static bool SurfaceNew        = false; // the surface changed since it went into the window
static uint64_t LastPresentUs = 0;     // the frame the last present belongs to
static uint32_t Colours[16];           // the palette in the pixel format converted to
static SDL_Surface* Staging = nullptr; // the surface in 32 bits, for windows of other depths
static SDL_Window* Retired  = nullptr; // closed and hidden, destroyed at the next open
// The window's pixels as last drawn: another size or format means drawing them all again.
static int FrameWidth       = 0;
static int FrameHeight      = 0;
static uint32_t FrameFormat = 0;
static void* FrameAt        = nullptr;
static bool Whole           = true; // the window's pixels may hold anything: draw them all
// The surface as it went into the window last: drawing that left it the same shows nothing new.
static uint8_t Shown[ScreenWidth * ScreenHeight];

static WindowPlacement Placement() {
    int width  = ScreenWidth;
    int height = ScreenHeight;
    if (Window != nullptr) SDL_GetWindowSize(Window, &width, &height);
    return WindowPlace(width, height);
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
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0) return WindowScale(bounds.w, bounds.h);
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) return WindowScale(mode.w, mode.h);
    return 1;
}

static bool Fail(const char* what) {
    (void)std::fprintf(stderr, "life50: %s: %s\n", what, SDL_GetError());
    SdlVideoClose();
    return false;
}

// The window's own pixels are written directly, scaled as they are converted, when they are of
// 32 bits (a renderer's texture and stretch would write every pixel twice more); pixels of
// another depth take the surface through a 32-bit copy that SDL converts and scales.
static SDL_Surface* ConversionTarget(SDL_Surface* frame) {
    if (frame->format->BytesPerPixel == 4) return frame;
    if (Staging == nullptr)
        Staging = SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32,
                                                 SDL_PIXELFORMAT_XRGB8888);
    return Staging;
}

bool SdlVideoOpen() {
    if (Retired != nullptr) SDL_DestroyWindow(Retired);
    Retired = nullptr;
    // Our own SIGINT/SIGTERM handlers end the run; the window's pixels in plain shared memory
    // avoid a hidden GL context that costs several times the processor.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Looking for a display, SDL tries each driver; the ones that find none say so themselves.
    const int saved        = SdlQuietBegin();
    const bool initialised = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SdlQuietEnd(saved);
    if (!initialised) return Fail("cannot open the display");
    if (!DriverAccepted()) {
        (void)std::fprintf(stderr, "life50: no display (video driver %s)\n",
                           SDL_GetCurrentVideoDriver());
        SdlVideoClose();
        return false;
    }
    const int scale = DisplayScale();
    Window          = SDL_CreateWindow("life50", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       ScreenWidth * scale, ScreenHeight * scale, SDL_WINDOW_RESIZABLE);
    if (Window == nullptr) return Fail("cannot open the window");
    SDL_SetWindowMinimumSize(Window, WindowMinimumWidth, WindowMinimumHeight);
    SdlDressWindow(Window);
    SDL_Surface* frame = SDL_GetWindowSurface(Window);
    if (frame == nullptr || ConversionTarget(frame) == nullptr)
        return Fail("cannot draw in the window");
    Pending       = true;
    SurfaceNew    = true;
    FrameWidth    = 0;
    LastPresentUs = 0;
    SdlRestOpen(Window);
    return true;
}

void SdlVideoClose() {
    SdlRestOpen(nullptr);
    if (Window != nullptr) SDL_DestroyWindow(Window);
    SDL_FreeSurface(Staging);
    Window  = nullptr;
    Staging = nullptr;
    Pending = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL 2.26 wakes its own event wait by a message sent to the window over a second display
// connection; one still on its way when the window is destroyed is a BadWindow error, and
// Xlib's handler ends the process before the farewell. A hidden window takes the message.
void SdlVideoRetire() {
    SdlRestOpen(nullptr);
    SDL_HideWindow(Window);
    SDL_FreeSurface(Staging);
    Retired = Window;
    Window  = nullptr;
    Staging = nullptr;
    Pending = false;
}

bool SdlVideoIsOpen() {
    return Window != nullptr;
}

// After an expose, a resize or a restore SDL may hand out new window pixels even at the same
// size: they are drawn whole again, letterbox and all.
void SdlMarkStale() {
    Pending    = true;
    FrameWidth = 0;
}

bool SdlPresentPending() {
    if (SurfaceTakeChanged() &&
        (SurfaceNew || std::memcmp(Shown, SurfacePixels(), sizeof Shown) != 0)) {
        Pending    = true;
        SurfaceNew = true;
    }
    return Pending && Window != nullptr;
}

uint64_t SdlLastPresentUs() {
    return LastPresentUs;
}

// The surface's place in the window's pixels. A window smaller than the surface (only at
// scale 1) shows its top left corner.
static FrameTarget TargetIn(SDL_Surface* frame, const WindowPlacement& place) {
    return {static_cast<uint8_t*>(frame->pixels) + static_cast<ptrdiff_t>(place.Y) * frame->pitch +
                static_cast<ptrdiff_t>(place.X) * 4,
            frame->pitch, place.Scale, std::min(ScreenWidth, frame->w - place.X),
            std::min(ScreenHeight, frame->h - place.Y)};
}

// New window pixels (stale, or of another size or format) start black, the colours in the
// format converted to, and take the whole surface.
static void FitFrame(SDL_Surface* frame, const SDL_Surface* target) {
    if (frame->w == FrameWidth && frame->h == FrameHeight && frame->format->format == FrameFormat &&
        frame->pixels == FrameAt)
        return;
    for (int i = 0; i < 16; i++) {
        const ColourBytes colour = PaletteColour(i);
        Colours[i] = SDL_MapRGB(target->format, colour.Red, colour.Green, colour.Blue);
    }
    SDL_FillRect(frame, nullptr, SDL_MapRGB(frame->format, 0, 0, 0));
    FrameWidth  = frame->w;
    FrameHeight = frame->h;
    FrameFormat = frame->format->format;
    FrameAt     = frame->pixels;
    SurfaceNew  = true;
    Whole       = true;
}

// The surface into the window's pixels, centred at its whole scale: once the window holds it,
// only the pixels that changed since. True with the part of the window that changed in part;
// false when all of it is to be shown.
static bool DrawWindow(SDL_Surface* frame, SDL_Surface* target, SDL_Rect& part) {
    const WindowPlacement place = WindowPlace(frame->w, frame->h);
    if (target == frame) {
        if (SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) != 0) return false;
        const FrameTarget to = TargetIn(frame, place);
        FrameBox box         = {0, 0, 0, 0};
        if (Whole)
            FrameConvertAll(SurfacePixels(), Shown, to, Colours);
        else
            box = FrameConvertChanged(SurfacePixels(), Shown, to, Colours);
        if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
        const bool all = Whole;
        Whole          = false;
        part           = {place.X + box.X1 * place.Scale, place.Y + box.Y1 * place.Scale,
                          (box.X2 - box.X1) * place.Scale, (box.Y2 - box.Y1) * place.Scale};
        return !all && part.w > 0;
    }
    FrameConvertAll(SurfacePixels(), Shown, TargetIn(target, WindowPlacement{}), Colours);
    SDL_Rect to = {place.X, place.Y, ScreenWidth * place.Scale, ScreenHeight * place.Scale};
    SDL_BlitScaled(target, nullptr, frame, &to);
    return false;
}

// The window's pixels are converted only when the surface changed or the window was exposed,
// resized or restored, and shown only where they changed.
static void Present() {
    // Taken at the start, so presenting takes none of the next frame.
    LastPresentUs       = SdlFrameStartUs(LastPresentUs, SdlNowUs());
    SDL_Surface* frame  = SDL_GetWindowSurface(Window);
    SDL_Surface* target = frame != nullptr ? ConversionTarget(frame) : nullptr;
    if (target == nullptr) return;
    FitFrame(frame, target);
    SDL_Rect part;
    const bool inPart = SurfaceNew && DrawWindow(frame, target, part);
    SurfaceNew        = false;
    if (inPart)
        SDL_UpdateWindowSurfaceRects(Window, &part, 1);
    else
        SDL_UpdateWindowSurface(Window);
    Pending = false;
    Trace("present");
}

bool SdlPresentIfDue() {
    if (!SdlPresentPending() || SdlNowUs() - LastPresentUs < FrameUs) return false;
    Present();
    return true;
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
    WindowToSurface(Placement(), wx, wy, x, y);
}

void SdlWarpTo(int16_t x, int16_t y) {
    int wx = 0;
    int wy = 0;
    SurfaceToWindow(Placement(), x, y, wx, wy);
    SDL_WarpMouseInWindow(Window, wx, wy);
}
