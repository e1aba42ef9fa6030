// win32_video.cpp -- the window: palette, whole-number scaling, paced presents, full screen
#include "platform/dos/system.h"
#include "platform/dos/trace.h"
#include "platform/dos/win32/wide.h"
#include "platform/hosts/icon.h"
#include "platform/hosts/win32/win32_host.h"
#include "platform/interface/host.h"
#include "platform/surface/graph.h"
#include "platform/surface/palette.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

// Shows the drawing surface in a desktop window, as an 8-bit indexed picture stretched by a whole
// factor and centred on black. Changed drawing is noted in Pending by PresentPending, and Present
// then copies the surface to Shown and paints it, at most once a frame. Win32Paint answers the
// system's own repaint requests outside that pacing. Painting and pointer mapping both place the
// picture with WindowPlace on the client size, so they agree. Win32VideoOpen must succeed before
// painting, switching to full screen or warping the pointer.
LRESULT CALLBACK Win32WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

static const wchar_t* const ClassName = L"life50";

// A DIB header followed by its colour table: the surface's indices show as the palette.
struct IndexedInfo {
    BITMAPINFOHEADER Header;
    // GDI looks for the colour table right behind the header, so this member must stay directly
    // after it.
    RGBQUAD Colours[16];
};

static HWND Window            = nullptr;
static HICON Icon             = nullptr;
static IndexedInfo Info       = {};
static bool Pending           = false; // changed drawing not yet in the window
static uint32_t LastPresentMs = 0;
// The surface as it went into the window last: drawing that left it the same shows nothing new.
static uint8_t Shown[ScreenWidth * ScreenHeight];
static bool FullScreen          = false;
static WINDOWPLACEMENT Windowed = {}; // where the window was before full screen

static void FillInfo() {
    Info.Header.biSize     = sizeof(BITMAPINFOHEADER);
    Info.Header.biWidth    = ScreenWidth;
    Info.Header.biHeight   = -ScreenHeight; // top row first, as the surface is
    Info.Header.biPlanes   = 1;
    Info.Header.biBitCount = 8;
    // Left at 0, this would mean 256 colours for 8 bits, and GDI would read past the table.
    Info.Header.biClrUsed  = 16;
    // RGBQUAD runs blue, green, red, and the low byte goes to blue: an entry of 0xAA5500 gives
    // blue 00, green 55, red AA.
    for (int i = 0; i < 16; ++i)
        Info.Colours[i] = {uint8_t(PaletteRgb[i]), uint8_t(PaletteRgb[i] >> 8),
                           uint8_t(PaletteRgb[i] >> 16), 0};
}

// The program's icon in 32 bits with its alpha, as Windows takes it.
static HICON MakeIcon() {
    const std::vector<uint8_t> rgba = IconPixels(ProgramIconCells(), WindowIconSize);
    BITMAPV5HEADER header{};
    header.bV5Size        = sizeof header;
    header.bV5Width       = WindowIconSize;
    header.bV5Height      = -WindowIconSize;
    header.bV5Planes      = 1;
    header.bV5BitCount    = 32;
    header.bV5Compression = BI_RGB;
    void* bits            = nullptr;
    HDC screen            = GetDC(nullptr);
    HBITMAP colour        = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header),
                                             DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (colour == nullptr) return nullptr;
    auto* out = static_cast<uint8_t*>(bits);
    // Swaps red and blue, since the DIB holds each pixel as blue, green, red, alpha.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        out[i]     = rgba[i + 2];
        out[i + 1] = rgba[i + 1];
        out[i + 2] = rgba[i];
        out[i + 3] = rgba[i + 3];
    }
    HBITMAP mask  = CreateBitmap(WindowIconSize, WindowIconSize, 1, 1, nullptr);
    ICONINFO icon = {TRUE, 0, 0, mask, colour};
    HICON made    = CreateIconIndirect(&icon);
    // CreateIconIndirect copies both bitmaps, so they are still ours to delete.
    DeleteObject(mask);
    DeleteObject(colour);
    return made;
}

static bool RegisterOnce() {
    // Outlives Win32VideoClose, because a class name can be registered only once in a process;
    // after a failure it stays false and the next open tries again.
    static bool registered = false;
    if (registered) return true;
    WNDCLASSEXW type   = {};
    type.cbSize        = sizeof type;
    // Any change of size repaints the whole inside, as the centred picture moves with it.
    type.style         = CS_HREDRAW | CS_VREDRAW;
    type.lpfnWndProc   = Win32WindowProc;
    type.hInstance     = GetModuleHandleW(nullptr);
    type.hCursor       = LoadCursor(nullptr, IDC_ARROW);
    type.hIcon         = Icon;
    type.lpszClassName = ClassName;
    registered         = RegisterClassExW(&type) != 0;
    return registered;
}

// The largest whole scale whose window fits the work area, frame and title included.
static RECT FirstFrame(DWORD style) {
    RECT work{0, 0, ScreenWidth, ScreenHeight};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Adjusting an empty rectangle leaves the frame's own thickness: -8, -31, 8, 8 would mean 16
    // across and 39 down. A work area of 1920 x 1040 then leaves 1904 x 1001, which gives scale 2.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRect(&frame, style, FALSE);
    const int width  = work.right - work.left - (frame.right - frame.left);
    const int height = work.bottom - work.top - (frame.bottom - frame.top);
    const int scale  = WindowScale(width, height);
    RECT client      = {0, 0, ScreenWidth * scale, ScreenHeight * scale};
    AdjustWindowRect(&client, style, FALSE);
    const int outerWidth  = client.right - client.left;
    const int outerHeight = client.bottom - client.top;
    const int x           = work.left + (work.right - work.left - outerWidth) / 2;
    const int y           = work.top + (work.bottom - work.top - outerHeight) / 2;
    // The last two fields carry width and height, not edges, as CreateWindowExW wants them. The
    // clamp keeps the title bar in reach when the window is larger than the work area.
    return {x < work.left ? work.left : x, y < work.top ? work.top : y, outerWidth, outerHeight};
}

bool Win32VideoOpen() {
    FillInfo();
    // Made before the class is registered, which takes the icon, and kept for later opens.
    if (Icon == nullptr) Icon = MakeIcon();
    if (!RegisterOnce()) {
        std::fprintf(stderr, "life50: cannot open the window\n");
        return false;
    }
    constexpr DWORD Style = WS_OVERLAPPEDWINDOW;
    const RECT place      = FirstFrame(Style);
    const std::string title =
        WindowTitle(ParamCount() > 0 ? ParamStr(1) : nullptr, Win32Separators);
    Window = CreateWindowExW(0, ClassName, WideFromUtf8(title).c_str(), Style, place.left,
                             place.top, place.right, place.bottom, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    if (Window == nullptr) {
        std::fprintf(stderr, "life50: no display: cannot open the window\n");
        return false;
    }
    ShowWindow(Window, SW_SHOWNORMAL);
    SetForegroundWindow(Window);
    // The first present must happen even when the surface equals what Shown still holds.
    Pending       = true;
    LastPresentMs = 0;
    FullScreen    = false;
    return true;
}

void Win32VideoClose() {
    if (Window != nullptr) DestroyWindow(Window);
    Window  = nullptr;
    Pending = false;
}

bool Win32VideoIsOpen() {
    return Window != nullptr;
}

static WindowPlacement Placement() {
    // Without a window the picture counts as scale 1 at the corner.
    RECT client{0, 0, ScreenWidth, ScreenHeight};
    if (Window != nullptr) GetClientRect(Window, &client);
    return WindowPlace(client.right, client.bottom);
}

// The letterbox black around the surface at its whole scale.
static void DrawInto(HDC dc) {
    RECT client;
    GetClientRect(Window, &client);
    const WindowPlacement place = WindowPlace(client.right, client.bottom);
    const int width             = ScreenWidth * place.Scale;
    const int height            = ScreenHeight * place.Scale;
    const auto black            = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const RECT bands[]          = {
                 {0,               0,                client.right, place.Y         },
                 {0,               place.Y + height, client.right, client.bottom   },
                 {0,               place.Y,          place.X,      place.Y + height},
                 {place.X + width, place.Y,          client.right, place.Y + height},
    };
    // A band is empty or inverted when the picture fills or exceeds the client area on that side.
    for (const RECT& band : bands)
        if (band.right > band.left && band.bottom > band.top) FillRect(dc, &band, black);
    StretchDIBits(dc, place.X, place.Y, width, height, 0, 0, ScreenWidth, ScreenHeight,
                  SurfacePixels(), reinterpret_cast<const BITMAPINFO*>(&Info), DIB_RGB_COLORS,
                  SRCCOPY);
}

static void Present() {
    // Taken before the drawing, so that the time spent painting does not stretch the frame.
    LastPresentMs = HostTicksMs();
    HDC dc        = GetDC(Window);
    std::memcpy(Shown, SurfacePixels(), sizeof Shown);
    DrawInto(dc);
    ReleaseDC(Window, dc);
    GdiFlush();
    Pending = false;
    Trace("present");
}

// Leaves Pending, Shown and LastPresentMs alone, so a present already waiting still comes.
// BeginPaint also validates the window; without it the paint message would keep returning.
void Win32Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Window, &paint);
    DrawInto(dc);
    EndPaint(Window, &paint);
}

static bool PresentPending() {
    // Taking the mark clears it, so a real change is kept in Pending until Present; asking again
    // loses nothing. The costly compare runs only after a mark.
    if (SurfaceTakeChanged() && std::memcmp(Shown, SurfacePixels(), sizeof Shown) != 0)
        Pending = true;
    return Pending && Window != nullptr;
}

bool Win32PresentWaiting() {
    return PresentPending();
}

bool Win32PresentIfDue() {
    // The unsigned difference stays right when the clock wraps. After a present at 1000, 1015 is
    // too early and 1016 is due.
    if (!PresentPending() || HostTicksMs() - LastPresentMs < FrameMs) return false;
    Present();
    return true;
}

uint32_t Win32PollWaitMs() {
    const bool pending = PresentPending();
    // Scaled to microseconds for PollWaitMs: 10 ms after a present, pending drawing waits 7 ms
    // (6667 us rounded up), and with nothing pending the wait is 6.
    return static_cast<uint32_t>(
        PollWaitMs(pending, uint64_t{HostTicksMs()} * 1000, uint64_t{LastPresentMs} * 1000));
}

void HostFrameDone() {
    if (!PresentPending()) return;
    // Each full redraw is shown for a frame before the next one starts.
    const uint32_t since = HostTicksMs() - LastPresentMs;
    // 5 ms after the last present this sleeps 11; no window messages are handled meanwhile.
    if (since < FrameMs) Sleep(FrameMs - since);
    Present();
}

// Full screen is a borderless window over the whole monitor; back, the window returns to
// where it was.
void Win32ToggleFullScreen() {
    const LONG_PTR style = GetWindowLongPtrW(Window, GWL_STYLE);
    if (!FullScreen) {
        MONITORINFO monitor = {};
        monitor.cbSize      = sizeof monitor;
        Windowed.length     = sizeof Windowed;
        // Both queries come before any change, so a failure leaves the window and FullScreen as
        // they were.
        if (!GetWindowPlacement(Window, &Windowed) ||
            !GetMonitorInfoW(MonitorFromWindow(Window, MONITOR_DEFAULTTOPRIMARY), &monitor))
            return;
        SetWindowLongPtrW(Window, GWL_STYLE, style & ~WS_OVERLAPPEDWINDOW);
        const RECT& all = monitor.rcMonitor;
        SetWindowPos(Window, HWND_TOP, all.left, all.top, all.right - all.left,
                     all.bottom - all.top, SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    } else {
        SetWindowLongPtrW(Window, GWL_STYLE, style | WS_OVERLAPPEDWINDOW);
        SetWindowPlacement(Window, &Windowed);
        // A changed style reaches the frame only through SWP_FRAMECHANGED; the other flags keep
        // the place just restored.
        SetWindowPos(Window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    }
    FullScreen = !FullScreen;
    // No erase is needed, since DrawInto covers the whole client area.
    InvalidateRect(Window, nullptr, FALSE);
}

void Win32WindowToSurface(int wx, int wy, int16_t& x, int16_t& y) {
    WindowToSurface(Placement(), wx, wy, x, y);
}

// On failure the outputs stay untouched. Outside the client area the position is still given, and
// may be negative.
bool Win32PointerAt(int& wx, int& wy, bool& inside) {
    POINT point;
    RECT client;
    if (Window == nullptr || !GetCursorPos(&point) || !ScreenToClient(Window, &point) ||
        !GetClientRect(Window, &client))
        return false;
    wx     = point.x;
    wy     = point.y;
    inside = PtInRect(&client, point) != 0;
    return true;
}

void Win32WarpTo(int16_t x, int16_t y) {
    int wx = 0;
    int wy = 0;
    // Aims at the middle of the surface pixel, so reading the pointer back gives the same one: at
    // scale 2 and X 10, 100 goes to 211, and (211 - 10) / 2 is 100.
    SurfaceToWindow(Placement(), x, y, wx, wy);
    POINT point{wx, wy};
    ClientToScreen(Window, &point);
    SetCursorPos(point.x, point.y);
}
