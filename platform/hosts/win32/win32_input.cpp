// win32_input.cpp -- window messages: keys into the buffer, the mouse, close requests, waiting
#include "platform/dos/console.h"
#include "platform/hosts/win32/win32_host.h"
#include "platform/interface/host.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>

static int16_t MouseX        = 0;
static int16_t MouseY        = 0;
static uint16_t MouseHeld    = 0;     // PC button bits down now
static bool CursorShown      = false; // the driver's cursor: the window's arrow, or none
static bool TextForLastKey   = false; // the key just pushed takes its character from WM_CHAR
static bool CloseWanted      = false;
static bool MessagesLastPoll = false; // the last poll took messages: the next does not rest
static ULONGLONG StartMs     = 0;

static bool Held(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

static void TakeKeyDown(WPARAM wParam, LPARAM lParam) {
    const auto bits = static_cast<uint32_t>(lParam);
    const bool alt  = (bits & (1u << 29)) != 0;
    const bool ctrl = Held(VK_CONTROL);
    TextForLastKey  = false;
    if (Win32HostKey(bits, alt)) {
        if ((bits & (1u << 30)) == 0) Win32ToggleFullScreen(); // not on auto-repeat
        return;
    }
    KeyCode key{};
    if (!Win32TranslateKey(bits, static_cast<int>(wParam), ctrl, key)) return;
    // A dropped key must not hand its character to the key before it.
    if (KeyboardPush(key)) TextForLastKey = Win32KeyTakesText(key, alt, ctrl);
}

static void TakeChar(WPARAM wParam) {
    if (TextForLastKey && wParam >= 32 && wParam < 127)
        KeyboardSetLastChar(static_cast<uint8_t>(wParam));
    TextForLastKey = false;
}

static void TakeMouse(LPARAM lParam) {
    Win32WindowToSurface(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), MouseX, MouseY);
}

static void TakeButton(HWND window, LPARAM lParam, uint16_t bit, bool down) {
    TakeMouse(lParam);
    if (down) {
        MouseHeld |= bit;
        MousePressed(bit);
        SetCapture(window); // a drag that leaves the window still ends
    } else {
        MouseHeld &= static_cast<uint16_t>(~bit);
        if (MouseHeld == 0) ReleaseCapture();
    }
}

// The keys' and buttons' messages; the rest as Windows does them.
static bool TakeInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        TakeKeyDown(wParam, lParam);
        // Alt+F4 is still a close; F10 and Alt alone must not open the (absent) menu.
        return message == WM_KEYDOWN || wParam != VK_F4;
    case WM_KEYUP:
        TextForLastKey = false;
        return true;
    case WM_CHAR:
        TakeChar(wParam);
        return true;
    case WM_SYSCHAR:
        // Alt with a letter, or Alt+Enter, is ours: Windows would look for a menu letter and
        // beep at finding none. Alt+Space still opens the window's menu.
        return wParam != ' ';
    case WM_MOUSEMOVE:
        TakeMouse(lParam);
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        TakeButton(window, lParam, 1, message == WM_LBUTTONDOWN);
        return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        TakeButton(window, lParam, 2, message == WM_RBUTTONDOWN);
        return true;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        TakeButton(window, lParam, 4, message == WM_MBUTTONDOWN);
        return true;
    default:
        return false;
    }
}

// The smallest window whose inside holds the whole surface, with the frame its style has now.
static POINT MinimumFrame(HWND window) {
    RECT frame{0, 0, WindowMinimumWidth, WindowMinimumHeight};
    AdjustWindowRect(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

LRESULT CALLBACK Win32WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (TakeInput(window, message, wParam, lParam)) return 0;
    switch (message) {
    case WM_CLOSE: // as the exit button: the program ends the run and the window with it
        CloseWanted = true;
        return 0;
    case WM_KILLFOCUS:
        MouseHeld = 0;
        break;
    case WM_PAINT:
        Win32Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers every pixel
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            SetCursor(CursorShown ? LoadCursor(nullptr, IDC_ARROW) : nullptr);
            return TRUE;
        }
        break;
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = MinimumFrame(window);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

static int TakePendingMessages() {
    int count = 0;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        ++count;
    }
    return count;
}

// Waits for input at most waitMs (INFINITE: until it comes), then takes whatever came. A
// message already in the queue ends the wait at once, so the console's wake-up is never lost.
static int WaitForMessages(DWORD waitMs) {
    MsgWaitForMultipleObjectsEx(0, nullptr, waitMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    return TakePendingMessages();
}

bool HostOpen() {
    if (StartMs == 0) StartMs = GetTickCount64();
    if (!Win32VideoOpen()) return false;
    MouseHeld        = 0;
    CursorShown      = false;
    TextForLastKey   = false;
    CloseWanted      = false;
    MessagesLastPoll = false;
    int wx           = 0;
    int wy           = 0;
    bool inside      = false;
    if (Win32PointerAt(wx, wy, inside)) Win32WindowToSurface(wx, wy, MouseX, MouseY);
    TakePendingMessages();
    return true;
}

void HostClose() {
    Win32SoundClose();
    Win32VideoClose();
}

void HostPoll() {
    if (!Win32VideoIsOpen()) return;
    // A program polls in a loop: with nothing to take, it sleeps until the next frame, or at
    // rest until the next message (Ctrl+C in the console posts one).
    const bool presented = Win32PresentIfDue();
    int taken            = TakePendingMessages();
    const bool rest      = PollMayRest(
             {Win32PresentWaiting(), presented, MessagesLastPoll, CloseRequested(), InputAtRest()});
    if (taken == 0) taken = WaitForMessages(rest ? INFINITE : Win32PollWaitMs());
    MessagesLastPoll = taken > 0;
    Win32PresentIfDue();
}

void HostPump() {
    if (!Win32VideoIsOpen()) return;
    TakePendingMessages();
    Win32PresentIfDue();
}

// Only a key or the end can end this wait: it sleeps until the next message, or the next
// frame while drawing waits to be shown.
void HostWaitKey() {
    if (!Win32VideoIsOpen()) return;
    for (;;) {
        TakePendingMessages();
        Win32PresentIfDue();
        if (CloseRequested() || KeyboardCount() > 0) return;
        WaitForMessages(Win32PresentWaiting() ? Win32PollWaitMs() : INFINITE);
    }
}

uint32_t HostTicksMs() {
    if (StartMs == 0) StartMs = GetTickCount64();
    return static_cast<uint32_t>(GetTickCount64() - StartMs);
}

void HostDelayMs(uint16_t ms) {
    const uint32_t end = HostTicksMs() + ms;
    for (;;) {
        if (Win32VideoIsOpen()) {
            TakePendingMessages();
            Win32PresentIfDue();
        }
        const auto left = static_cast<int32_t>(end - HostTicksMs());
        if (left <= 0) return;
        const uint32_t waitMs = static_cast<uint32_t>(left) < FrameMs ? left : FrameMs;
        if (Win32VideoIsOpen())
            WaitForMessages(waitMs);
        else
            Sleep(waitMs);
    }
}

bool HostMouseInstalled() {
    return GetSystemMetrics(SM_MOUSEPRESENT) != 0;
}

void HostMouseCursor(bool visible) {
    CursorShown = visible;
    if (!Win32VideoIsOpen()) return;
    int wx      = 0;
    int wy      = 0;
    bool inside = false;
    // The arrow changes at once when the pointer is over the picture, not at its next move.
    if (Win32PointerAt(wx, wy, inside) && inside)
        SetCursor(visible ? LoadCursor(nullptr, IDC_ARROW) : nullptr);
}

void HostMouseState(uint16_t& buttons, int16_t& x, int16_t& y) {
    buttons = MouseHeld;
    x       = MouseX;
    y       = MouseY;
}

void HostMouseWarp(int16_t x, int16_t y) {
    MouseX = std::clamp<int16_t>(x, 0, ScreenWidth - 1);
    MouseY = std::clamp<int16_t>(y, 0, ScreenHeight - 1);
    if (Win32VideoIsOpen()) Win32WarpTo(MouseX, MouseY);
}

uint8_t HostShiftState() {
    uint8_t shift = 0;
    if (Held(VK_RSHIFT)) shift |= ShiftRightHeld;
    if (Held(VK_LSHIFT)) shift |= ShiftLeftHeld;
    if ((GetKeyState(VK_SCROLL) & 1) != 0) shift |= ScrollLockOn;
    if ((GetKeyState(VK_CAPITAL) & 1) != 0) shift |= CapsLockOn;
    return shift;
}

bool HostCloseRequested() {
    return CloseWanted;
}
