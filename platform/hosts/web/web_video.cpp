// web_video.cpp -- the canvas: the palette, presents at the display's frames, the waits
#include "platform/dos/trace.h"
#include "platform/hosts/web/web_host.h"
#include "platform/interface/host.h"
#include "platform/surface/graph.h"

#include <emscripten/emscripten.h>

#include <cstring>

static uint32_t Colours[16];                        // the palette as canvas pixels
static uint32_t Pixels[ScreenWidth * ScreenHeight]; // the surface in those colours
static uint8_t Shown[ScreenWidth * ScreenHeight];   // the surface as the canvas shows it
static bool Pending = false;                        // drawing not yet on the canvas
static bool Blank   = true;                         // the canvas shows nothing of Shown

// Rows top to bottom - 1 of the canvas are drawn anew; the rest is as it was.
EM_JS(void, WebDrawCanvas, (const uint32_t* pixels, int width, int height, int top, int bottom),
      { Module.life50Host.draw(HEAPU8.buffer, pixels, width, height, top, bottom); });

// The display's next animation frame, or ms when the page is hidden and frames stop; 1 when
// the frame came.
EM_ASYNC_JS(int, WebAwaitFrame, (double ms), { return await Module.life50Host.frame(ms); });

// ms, or less when a page event comes (the input calls WebWakeWaiter).
EM_ASYNC_JS(void, WebAwaitEvent, (double ms), { await Module.life50Host.event(ms); });

EM_JS(void, WebClearCanvas, (), { Module.life50Host.clear(); });

void WebCanvasOff() {
    WebClearCanvas();
    Pending = false;
    Blank   = true;
}

void WebVideoOpen() {
    WebPaletteRgba(Colours);
    Pending = true;
    Blank   = true;
}

bool WebPresentPending() {
    if (SurfaceTakeChanged()) Pending = true;
    return Pending;
}

// Only the rows that changed since the last present are coloured and put on the canvas: a
// generation changes the field, not the menu beside it.
static void Present() {
    const uint8_t* from = SurfacePixels();
    int top             = ScreenHeight;
    int bottom          = 0;
    for (int y = 0; y < ScreenHeight; y++) {
        const size_t row = size_t(y) * ScreenWidth;
        if (!Blank && std::memcmp(from + row, Shown + row, ScreenWidth) == 0) continue;
        for (size_t i = row; i < row + ScreenWidth; i++) Pixels[i] = Colours[from[i] & 15];
        if (top == ScreenHeight) top = y;
        bottom = y + 1;
    }
    std::memcpy(Shown, from, sizeof Shown);
    Blank = false;
    WebDrawCanvas(Pixels, ScreenWidth, ScreenHeight, top, bottom);
    Pending = false;
    Trace("present");
}

// Drawn inside the frame's callback, a present is painted in that frame and the next one
// cannot replace it before it is seen. A hidden page gets no frames: it draws every 100 ms.
void WebPresentAtFrame() {
    WebAwaitFrame(100);
    Present();
}

// The same within ms: false, and nothing drawn, when no frame came by then.
bool WebPresentWithin(double ms) {
    if (WebAwaitFrame(ms) == 0) return false;
    Present();
    return true;
}

void WebWaitEvent(double ms) {
    WebAwaitEvent(ms);
}
