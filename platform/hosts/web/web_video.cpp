// web_video.cpp -- the canvas: the palette, presents at the display's frames, the waits
#include "platform/dos/trace.h"
#include "platform/hosts/frame.h"
#include "platform/hosts/web/web_host.h"
#include "platform/interface/host.h"
#include "platform/surface/graph.h"

#include <emscripten/emscripten.h>

static uint32_t Colours[16];                        // the palette as canvas pixels
static uint32_t Pixels[ScreenWidth * ScreenHeight]; // the surface in those colours
static uint8_t Shown[ScreenWidth * ScreenHeight];   // the surface as the canvas shows it
static bool Pending = false;                        // drawing not yet on the canvas
static bool Blank   = true;                         // the canvas shows nothing of Shown

// Pixels x1..x2 - 1 of rows y1..y2 - 1 of the canvas are drawn anew; the rest is as it was.
EM_JS(void, WebDrawCanvas,
      (const uint32_t* pixels, int width, int height, int x1, int y1, int x2, int y2),
      { Module.life50Host.draw(HEAPU8.buffer, pixels, width, height, x1, y1, x2, y2); });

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

// Only the pixels that changed since the last present are coloured and put on the canvas: a
// generation changes some of the field's cells, never the menu beside it.
static void Present() {
    const FrameTarget canvas = {reinterpret_cast<uint8_t*>(Pixels), ScreenWidth * 4, 1, ScreenWidth,
                                ScreenHeight};
    FrameBox box             = {0, 0, ScreenWidth, ScreenHeight};
    if (Blank)
        FrameConvertAll(SurfacePixels(), Shown, canvas, Colours);
    else
        box = FrameConvertChanged(SurfacePixels(), Shown, canvas, Colours);
    Blank = false;
    WebDrawCanvas(Pixels, ScreenWidth, ScreenHeight, box.X1, box.Y1, box.X2, box.Y2);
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
