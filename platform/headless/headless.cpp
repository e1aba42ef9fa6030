// headless.cpp -- the headless host: input from a script or a test, virtual time, counted presents
#include "platform/headless/headless.h"

#include "platform/headless/script_parse.h"
#include "platform/host.h"
#include "platform/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

constexpr uint32_t FrameMs = 16; // one display frame of the virtual display

static std::vector<ScriptAction> Actions; // the loaded script
static size_t NextAction      = 0;        // the first line not yet taken
static bool ScriptLoaded      = false;    // without a script, input comes from the hooks
static uint32_t PassesLeft    = 0;        // polls still owed to the last `passes`
static uint32_t ClockMs       = 0;        // the virtual clock
static bool Presented         = false;    // a present has happened, so LastPresentMs counts
static uint32_t LastPresentMs = 0;        // the clock at the last present
static int16_t MouseX         = 0;        // the mouse as the script or a hook set it
static int16_t MouseY         = 0;
static uint16_t MouseButtons  = 0;
static uint8_t ShiftByte      = 0;
static bool CloseFlag         = false; // a close line, the script's end or a hook
static uint32_t Polls         = 0;
static uint32_t Presents      = 0;
static std::vector<uint16_t> Tones; // every tone asked for, in order
static bool MouseInstalled = true;  // a pointing device is there

static int16_t Clamp(uint32_t value, int16_t max) {
    return value > static_cast<uint32_t>(max) ? max : static_cast<int16_t>(value);
}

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

// A failed shot ends the run: the test that asked for it cannot go on without it.
static void TakeShot(const ScriptAction& action) {
    std::string error;
    if (HeadlessWriteShot(action.File.c_str(), error)) return;
    std::fprintf(stderr, "life50-scripted: line %d: %s\n", action.Line, error.c_str());
    std::exit(2);
}

static void RunAction(const ScriptAction& action) {
    switch (action.Kind) {
    case ScriptActionKind::Mouse:
        MouseX       = Clamp(action.Value[0], ScreenWidth - 1);
        MouseY       = Clamp(action.Value[1], ScreenHeight - 1);
        MouseButtons = static_cast<uint16_t>(action.Value[2]);
        break;
    case ScriptActionKind::Key:
        KeyboardPush(
            KeyCode{static_cast<uint8_t>(action.Value[0]), static_cast<uint8_t>(action.Value[1])});
        break;
    case ScriptActionKind::Shift:
        ShiftByte = static_cast<uint8_t>(action.Value[0]);
        break;
    case ScriptActionKind::Wait:
        ClockMs += action.Value[0];
        break;
    case ScriptActionKind::Shot:
        TakeShot(action);
        break;
    case ScriptActionKind::Close:
        CloseFlag = true;
        break;
    case ScriptActionKind::Passes:
        break; // handled by the poll that reaches it
    }
}

static bool ScriptEnded() {
    return NextAction >= Actions.size();
}

// A new script replaces the old one's lines only: the clock, the input state and the
// counters go on, and the run has a mouse unless LIFE50_MOUSE says otherwise.
static void InstallScript(std::vector<ScriptAction>&& actions) {
    Actions        = std::move(actions);
    NextAction     = 0;
    PassesLeft     = 0;
    ScriptLoaded   = true;
    MouseInstalled = true;
}

bool ScriptParse(const std::string& text, std::string& error) {
    std::vector<ScriptAction> actions;
    if (!ParseScript(text, actions, error)) return false;
    InstallScript(std::move(actions));
    return true;
}

bool ScriptLoad(const char* path, std::string& error) {
    FILE* file = std::fopen(path, "rb");
    if (!file) {
        error = std::string("cannot read ") + path + ": " + std::strerror(errno);
        return false;
    }
    std::string text;
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
    std::fclose(file);
    std::vector<ScriptAction> actions;
    if (!ParseScript(text, actions, error)) {
        error = std::string(path) + ": " + error;
        return false;
    }
    InstallScript(std::move(actions));
    return true;
}

void HeadlessReset() {
    Actions.clear();
    NextAction    = 0;
    ScriptLoaded  = false;
    PassesLeft    = 0;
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

void HeadlessSetMouse(int16_t x, int16_t y, uint16_t buttons) {
    MouseX       = x < 0 ? 0 : Clamp(static_cast<uint32_t>(x), ScreenWidth - 1);
    MouseY       = y < 0 ? 0 : Clamp(static_cast<uint32_t>(y), ScreenHeight - 1);
    MouseButtons = buttons;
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

// Takes lines up to a `passes` (this poll is its first) or the end of the script; a poll
// that finds nothing left ends the run with a close request.
void HostPoll() {
    ++Polls;
    PresentWhenDue();
    if (!ScriptLoaded) return;
    if (PassesLeft > 0) {
        --PassesLeft;
        return;
    }
    if (ScriptEnded()) {
        CloseFlag = true;
        return;
    }
    while (!ScriptEnded()) {
        const ScriptAction& action = Actions[NextAction++];
        if (action.Kind == ScriptActionKind::Passes) {
            PassesLeft = action.Value[0] - 1;
            return;
        }
        RunAction(action);
        if (action.Kind == ScriptActionKind::Close) return;
    }
}

void HostPump() {
    PresentWhenDue();
}

// The program polls no more while it waits, so owed passes lapse and `passes` lines are
// passed over; a script that ends without the key ends the run.
void HostWaitKey() {
    PresentWhenDue();
    if (!ScriptLoaded) return;
    PassesLeft = 0;
    while (KeyboardCount() == 0 && !CloseFlag) {
        if (ScriptEnded()) {
            CloseFlag = true;
            return;
        }
        RunAction(Actions[NextAction++]);
    }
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
