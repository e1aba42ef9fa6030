// web_video.cpp -- the canvas: the palette, presents at the display's frames, the waits
#include "platform/dos/trace.h"
#include "platform/hosts/web/web_host.h"
#include "platform/interface/host.h"
#include "platform/surface/graph.h"

#include <emscripten/emscripten.h>

static uint32_t Colours[16];                        // the palette as canvas pixels
static uint32_t Pixels[ScreenWidth * ScreenHeight]; // the surface in those colours
static bool Pending = false;                        // drawing not yet on the canvas

EM_JS(void, WebDrawCanvas, (const uint32_t* pixels, int width, int height),
      { Module.life50Host.draw(HEAPU8.buffer, pixels, width, height); });

// The display's next animation frame, or ms when the page is hidden and frames stop; 1 when
// the frame came.
EM_ASYNC_JS(int, WebAwaitFrame, (double ms), { return await Module.life50Host.frame(ms); });

// ms, or less when a page event comes (the input calls WebWakeWaiter).
EM_ASYNC_JS(void, WebAwaitEvent, (double ms), { await Module.life50Host.event(ms); });

EM_JS(void, WebClearCanvas, (), { Module.life50Host.clear(); });

void WebCanvasOff() {
    WebClearCanvas();
    Pending = false;
}

void WebVideoOpen() {
    WebPaletteRgba(Colours);
    Pending = true;
}

bool WebPresentPending() {
    if (SurfaceTakeChanged()) Pending = true;
    return Pending;
}

static void Present() {
    const uint8_t* from = SurfacePixels();
    for (int i = 0; i < ScreenWidth * ScreenHeight; i++) Pixels[i] = Colours[from[i] & 15];
    WebDrawCanvas(Pixels, ScreenWidth, ScreenHeight);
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
