// headless.cpp -- the headless host: virtual time, counted presents, input set by a test or a
// script
#include "platform/hosts/headless/headless.h"

#include "platform/dos/trace.h"
#include "platform/hosts/headless/player.h"
#include "platform/hosts/window.h"
#include "platform/interface/host.h"

#include <algorithm>

static uint32_t ClockMs       = 0;     // the virtual clock
static bool Presented         = false; // a present has happened, so LastPresentMs counts
static uint32_t LastPresentMs = 0;     // the clock at the last present
static int16_t MouseX         = 0;     // the mouse as the script or a hook set it
static int16_t MouseY         = 0;
static uint16_t MouseButtons  = 0;
static uint8_t ShiftByte      = 0;
static bool CloseFlag         = false; // a close line, the script's end or a hook
static uint32_t Polls         = 0;
static uint32_t Presents      = 0;
static std::vector<uint16_t> Tones; // every tone asked for, in order
static bool MouseInstalled = true;  // a pointing device is there

static void Present() {
    ++Presents;
    Presented     = true;
    LastPresentMs = ClockMs;
    Trace("present");
}

static bool FrameHasPassed() {
    return !Presented || ClockMs - LastPresentMs >= FrameMs;
}

static void PresentWhenDue() {
    if (FrameHasPassed() && SurfaceTakeChanged()) Present();
}

void HeadlessReset() {
    PlayerReset();
    ClockMs       = 0;
    Presented     = false;
    LastPresentMs = 0;
    MouseX        = 0;
    MouseY        = 0;
    MouseButtons  = 0;
    ShiftByte     = 0;
    CloseFlag     = false;
    Polls         = 0;
    Presents      = 0;
    Tones.clear();
    MouseInstalled = true;
    KeyboardClear();
}

void HeadlessSetMouseInstalled(bool installed) {
    MouseInstalled = installed;
}

// Buttons that go down are reported pressed, as every host reports its device's presses.
void HeadlessSetMouse(int x, int y, uint16_t buttons) {
    MouseX = static_cast<int16_t>(std::clamp(x, 0, ScreenWidth - 1));
    MouseY = static_cast<int16_t>(std::clamp(y, 0, ScreenHeight - 1));
    if (const auto pressed = static_cast<uint16_t>(buttons & ~MouseButtons)) MousePressed(pressed);
    MouseButtons = buttons;
}

void HeadlessAddTime(uint32_t ms) {
    ClockMs += ms;
}

void HeadlessSetShift(uint8_t shift) {
    ShiftByte = shift;
}
void HeadlessRequestClose() {
    CloseFlag = true;
}
uint32_t HeadlessPolls() {
    return Polls;
}
std::vector<uint16_t> HeadlessTones() {
    return Tones;
}
uint32_t HeadlessPresents() {
    return Presents;
}

bool HostOpen() {
    return true;
}
void HostClose() {}

// The script player, when one is linked and loaded, takes its lines after the present.
void HostPoll() {
    ++Polls;
    PresentWhenDue();
    PlayerPoll();
}

void HostPump() {
    PresentWhenDue();
}

void HostWaitKey() {
    PresentWhenDue();
    PlayerWaitKey();
}

void HostFrameDone() {
    if (!SurfaceTakeChanged()) return;
    if (!FrameHasPassed()) ClockMs = LastPresentMs + FrameMs;
    Present();
}

uint32_t HostTicksMs() {
    return ClockMs;
}

void HostDelayMs(uint16_t ms) {
    ClockMs += ms;
    PresentWhenDue();
}

void HostTone(uint16_t hz) {
    Tones.push_back(hz);
}

bool HostMouseInstalled() {
    return MouseInstalled;
}

// No window, so no pointer to show; the trace records the driver calls.
void HostMouseCursor(bool) {}

void HostMouseState(uint16_t& buttons, int16_t& x, int16_t& y) {
    buttons = MouseButtons;
    x       = MouseX;
    y       = MouseY;
}

void HostMouseWarp(int16_t x, int16_t y) {
    HeadlessSetMouse(x, y, MouseButtons);
}

uint8_t HostShiftState() {
    return ShiftByte;
}

bool HostCloseRequested() {
    return CloseFlag;
}
