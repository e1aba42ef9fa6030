// web_input.cpp -- page events: keys into the buffer, the mouse, the shift byte, the waits
#include "platform/dos/console.h"
#include "platform/hosts/web/web_host.h"
#include "platform/interface/host.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>

static const char* const Canvas = "#screen";

static int16_t MouseX      = 0;
static int16_t MouseY      = 0;
static uint16_t MouseHeld  = 0; // PC button bits down now
static bool LeftShift      = false;
static bool RightShift     = false;
static uint32_t Events     = 0; // page events taken so far
static uint32_t EventsSeen = 0; // as the last poll found them
static bool InputOpen      = false;
static bool WaitingKey     = false; // the program waits for a key (the picture view)

// Caps Lock and Scroll Lock as the page's own listeners last saw them (LockCaps, LockScroll).
EM_JS(int, WebLocks, (), { return Module.life50Host.locks; });

// An event ends a resting wait at once.
EM_JS(void, WebWakeWaiter, (), { Module.life50Host.wake(); });

static void TakeEvent() {
    Events++;
    WebWakeWaiter();
}

// The page hands over the mouse, pen and fingers itself, with their exact place on the
// canvas in CSS pixels (fractions too; html5's mouse events give whole CSS pixels, several
// surface pixels at a high device-pixel ratio). It captures the pointer on a press, so moves
// and the release outside the canvas come here too, clamped to its edges.
extern "C" EMSCRIPTEN_KEEPALIVE void Life50Pointer(int kind, double x, double y, double width,
                                                   double height, int button) {
    if (!InputOpen) return;
    MouseX             = WebSurfacePixel(x, width, ScreenWidth);
    MouseY             = WebSurfacePixel(y, height, ScreenHeight);
    const uint16_t bit = WebButtonBit(button);
    if (kind == WebPointerDown) {
        MouseHeld |= bit;
        MousePressed(bit);
    } else if (kind == WebPointerUp) {
        MouseHeld &= ~bit;
    }
    TakeEvent();
}

// A tap on the canvas while the picture view waits is its key: a phone has no other.
extern "C" EMSCRIPTEN_KEEPALIVE void Life50Tap() {
    if (!InputOpen || !WaitingKey) return;
    KeyboardPush(TapKey);
    TakeEvent();
}

EM_JS(void, WebShowWaitingKey, (int waiting), { Module.life50Host.waitingKey = waiting > 0; });

static void TakeShiftKey(const char* code, bool down) {
    if (std::strcmp(code, "ShiftLeft") == 0) LeftShift = down;
    if (std::strcmp(code, "ShiftRight") == 0) RightShift = down;
}

static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    TakeShiftKey(event->code, down);
    TakeEvent();
    KeyCode key{};
    if (!WebTranslateKey(event->code, event->key, event->ctrlKey, event->altKey, key)) return false;
    if (down) KeyboardPush(key);
    // The release too: a focused page button would take Space's release as a click.
    return !WebKeyKeepsDefault(event->code, event->ctrlKey, event->altKey, event->metaKey);
}

// Keys and buttons let go while the page had no focus never send their release.
static EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
    MouseHeld  = 0;
    LeftShift  = false;
    RightShift = false;
    TakeEvent();
    return false;
}

void WebInputOpen() {
    MouseHeld = 0;
    InputOpen = true;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, OnBlur);
    HostMouseCursor(false); // the driver starts with its cursor hidden
}

void WebInputClose() {
    if (!InputOpen) return;
    emscripten_html5_remove_all_event_listeners();
    HostMouseCursor(true);
    InputOpen = false;
}

bool HostOpen() {
    double width  = 0;
    double height = 0;
    if (emscripten_get_element_css_size(Canvas, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS)
        return false;
    WebVideoOpen();
    WebInputOpen();
    return true;
}

// The window goes away: the canvas goes dark. The exit's write-back was stored as it closed.
void HostClose() {
    WebInputClose();
    WebCanvasOff();
}

// Between events only input that time moves matters (a held "Kolejne" repeats after half a
// second), so a page at rest sleeps until an event instead of waking every frame; once a
// second it looks anyway.
constexpr double RestMs = 1000;

// Events reach the program only while it waits, so a poll that found none waits for one, or
// for the display's frame when drawing is to be shown.
void HostPoll() {
    if (!InputOpen) return;
    if (WebPresentPending()) {
        WebPresentAtFrame();
    } else if (Events == EventsSeen) {
        const bool rest = PollMayRest({false, false, false, CloseRequested(), InputAtRest()});
        WebWaitEvent(rest ? RestMs : FrameMsExact);
    }
    EventsSeen = Events;
}

// Events wait for the next poll; drawing for the next frame.
void HostPump() {}

void HostWaitKey() {
    if (!InputOpen) return;
    WaitingKey = true;
    WebShowWaitingKey(1);
    while (KeyboardCount() == 0 && !CloseRequested()) {
        if (WebPresentPending())
            WebPresentAtFrame();
        else
            WebWaitEvent(RestMs);
    }
    WaitingKey = false;
    WebShowWaitingKey(0);
}

void HostFrameDone() {
    if (InputOpen && WebPresentPending()) WebPresentAtFrame();
}

uint32_t HostTicksMs() {
    return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now()));
}

void HostDelayMs(uint16_t ms) {
    const double end = emscripten_get_now() + ms;
    for (;;) {
        const double left = end - emscripten_get_now();
        if (left <= 0) return;
        if (InputOpen && WebPresentPending()) {
            WebPresentWithin(left);
        } else {
            WebWaitEvent(left < FrameMsExact ? left : FrameMsExact);
        }
    }
}

// The page always has a pointer; ?mouse=none reaches the platform as LIFE50_MOUSE.
bool HostMouseInstalled() {
    return true;
}

EM_JS(void, WebShowPointer, (int visible), { Module.life50Host.pointer(visible); });

void HostMouseCursor(bool visible) {
    WebShowPointer(visible ? 1 : 0);
}

void HostMouseState(uint16_t& buttons, int16_t& x, int16_t& y) {
    buttons = MouseHeld;
    x       = MouseX;
    y       = MouseY;
}

// A page cannot move the pointer: the driver's position moves until the mouse does.
void HostMouseWarp(int16_t x, int16_t y) {
    MouseX = std::clamp<int16_t>(x, 0, ScreenWidth - 1);
    MouseY = std::clamp<int16_t>(y, 0, ScreenHeight - 1);
}

uint8_t HostShiftState() {
    return WebShiftByte(LeftShift, RightShift, static_cast<uint8_t>(WebLocks()));
}

// A page has no close request: leaving it switches the machine off.
bool HostCloseRequested() {
    return false;
}
