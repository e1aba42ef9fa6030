// sdl_input.cpp -- window events: keys into the buffer, the mouse, close requests, waiting
#include "platform/dos/console.h"
#include "platform/hosts/sdl/sdl_host.h"
#include "platform/interface/host.h"

#include <SDL.h>

#include <algorithm>

static int16_t MouseX      = 0;
static int16_t MouseY      = 0;
static uint16_t MouseHeld  = 0;     // PC button bits down now
static bool TextForLastKey = false; // the key just pushed takes its character from text
static bool CloseWanted    = false;
// A poll that took events is followed by one that does not sleep: a program may read what they
// changed only after a poll of another kind (the shift byte after the mouse).
static bool EventsLastPoll = false;

static void TakeKeyDown(const SDL_KeyboardEvent& event) {
    const uint16_t mods = event.keysym.mod;
    TextForLastKey      = false;
    if (SdlHostKey(event.keysym.scancode, mods)) {
        if (event.repeat == 0) SdlToggleFullScreen();
        return;
    }
    KeyCode key{};
    if (!SdlTranslateKey(event.keysym.scancode, event.keysym.sym, mods, key)) return;
    // A dropped key must not hand its text to the key before it.
    if (KeyboardPush(key)) TextForLastKey = SdlKeyTakesText(key, mods);
}

static void TakeText(const SDL_TextInputEvent& event) {
    const unsigned char ch = static_cast<unsigned char>(event.text[0]);
    if (TextForLastKey && event.text[1] == '\0' && ch >= 32 && ch < 127) KeyboardSetLastChar(ch);
    TextForLastKey = false;
}

static void TakeWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        CloseWanted = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        MouseHeld = 0;
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        SdlMarkStale();
        break;
    default:
        break;
    }
}

// Mouse events come in window pixels: scaled, and over the letterbox, they map to the surface
// pixel under them or the surface's nearest edge.
static void TakeEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        CloseWanted = true;
        break;
    case SDL_WINDOWEVENT:
        TakeWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
        TakeKeyDown(event.key);
        break;
    case SDL_KEYUP:
        TextForLastKey = false;
        break;
    case SDL_TEXTINPUT:
        TakeText(event.text);
        break;
    case SDL_MOUSEMOTION:
        SdlWindowToSurface(event.motion.x, event.motion.y, MouseX, MouseY);
        break;
    case SDL_MOUSEBUTTONDOWN:
        SdlWindowToSurface(event.button.x, event.button.y, MouseX, MouseY);
        MouseHeld |= SdlButtonBit(event.button.button);
        MousePressed(SdlButtonBit(event.button.button));
        break;
    case SDL_MOUSEBUTTONUP:
        MouseHeld = uint16_t(MouseHeld & ~SdlButtonBit(event.button.button));
        break;
    default:
        break;
    }
}

static int TakePendingEvents() {
    int count = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        TakeEvent(event);
        count++;
    }
    return count;
}

// Waits for one event at most waitMs, takes it and whatever came with it; returns how many.
static int WaitForEvent(int waitMs) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, waitMs) == 0) return 0;
    TakeEvent(event);
    return 1 + TakePendingEvents();
}

void SdlInputOpen() {
    EventsLastPoll = false;
    MouseHeld      = 0;
    TextForLastKey = false;
    CloseWanted    = false;
    SDL_PumpEvents();
    int wx              = 0;
    int wy              = 0;
    const uint32_t mask = SDL_GetMouseState(&wx, &wy);
    SdlWindowToSurface(wx, wy, MouseX, MouseY);
    MouseHeld = SdlButtonBits(mask);
    SDL_ShowCursor(SDL_DISABLE); // the driver starts with its cursor hidden
    SDL_StartTextInput();
}

bool HostOpen() {
    if (!SdlVideoOpen()) return false;
    SdlInputOpen();
    return true;
}

// The window is hidden, not destroyed, and SDL is not shut down: the process ends next, and
// the X server takes the window with it (see SdlVideoRetire).
void HostClose() {
    SdlSoundClose();
    if (SdlVideoIsOpen()) {
        SDL_StopTextInput();
        SdlVideoRetire();
    }
}

// With nothing to show and nothing the program waits on, the next event is all that can change
// anything: the poll sleeps until it comes. Where the display's connection cannot be waited on,
// it wakes twice a second. Returns the events taken.
static int Rest() {
    constexpr int RestSliceMs = 500;
    if (const int taken = TakePendingEvents(); taken > 0) return taken;
    if (const int settleMs = SdlSoundSettleMs(); settleMs > 0) return WaitForEvent(settleMs);
    if (SdlRestOnConnection(CloseRequested)) return TakePendingEvents();
    return WaitForEvent(RestSliceMs);
}

// The wait takes in the pending events first and returns at once when there are any, so a
// resting poll reads the window's connection once, not twice.
void HostPoll() {
    if (!SdlVideoIsOpen()) return;
    const bool presented = SdlPresentIfDue();
    const bool pending   = SdlPresentPending();
    int taken            = 0;
    if (PollMayRest({pending, presented, EventsLastPoll, CloseRequested(), InputAtRest()})) {
        taken = Rest();
    } else {
        const int waitMs = PollWaitMs(pending, SdlNowUs(), SdlLastPresentUs());
        taken            = waitMs > 0 ? WaitForEvent(waitMs) : TakePendingEvents();
    }
    EventsLastPoll = taken > 0;
    SdlPresentIfDue();
}

void HostPump() {
    if (!SdlVideoIsOpen()) return;
    TakePendingEvents();
    SdlPresentIfDue();
}

void HostWaitKey() {
    if (!SdlVideoIsOpen()) return;
    for (;;) {
        TakePendingEvents();
        SdlPresentIfDue();
        if (CloseRequested() || KeyboardCount() > 0) return;
        const bool pending = SdlPresentPending();
        const int waitMs   = PollWaitMs(pending, SdlNowUs(), SdlLastPresentUs());
        if (pending)
            WaitForEvent(waitMs > 0 ? waitMs : 1);
        else
            Rest(); // only a key or the end can end this wait
    }
}

uint32_t HostTicksMs() {
    return SDL_GetTicks();
}

void HostDelayMs(uint16_t ms) {
    if (!SdlVideoIsOpen()) {
        SDL_Delay(ms);
        return;
    }
    const uint32_t end = SDL_GetTicks() + ms;
    for (;;) {
        TakePendingEvents();
        SdlPresentIfDue();
        const int32_t left = static_cast<int32_t>(end - SDL_GetTicks());
        if (left <= 0) return;
        int waitMs = PollWaitMs(SdlPresentPending(), SdlNowUs(), SdlLastPresentUs());
        if (waitMs <= 0 || waitMs > left) waitMs = left;
        WaitForEvent(waitMs);
    }
}

// SDL reports a pointer whether or not one is plugged in.
bool HostMouseInstalled() {
    return true;
}

void HostMouseCursor(bool visible) {
    if (SdlVideoIsOpen()) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void HostMouseState(uint16_t& buttons, int16_t& x, int16_t& y) {
    buttons = MouseHeld;
    x       = MouseX;
    y       = MouseY;
}

void HostMouseWarp(int16_t x, int16_t y) {
    MouseX = std::clamp<int16_t>(x, 0, ScreenWidth - 1);
    MouseY = std::clamp<int16_t>(y, 0, ScreenHeight - 1);
    if (SdlVideoIsOpen()) SdlWarpTo(MouseX, MouseY);
}

uint8_t HostShiftState() {
    return SdlShiftByte(static_cast<uint16_t>(SDL_GetModState()));
}

bool HostCloseRequested() {
    return CloseWanted;
}
