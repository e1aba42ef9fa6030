// startscreen.h -- the editing screen's modules started as the program starts them, for tests
// and benchmarks
#pragma once

#include "automaton/board.h"
#include "platform/dos/system.h"
#include "platform/hosts/headless/headless.h"
#include "platform/surface/graph.h"
#include "pointer/pointer.h"
#include "screen/screen.h"

// On an empty board: the command-line argument (nullptr for none), the headless host with or
// without a mouse, the surface with its whole viewport, the pointer started, the readout and
// the redraw as before their first use.
inline void StartScreen(bool mouseInstalled, const char* argument) {
    PlatformStart(argument);
    HeadlessReset();
    HeadlessSetMouseInstalled(mouseInstalled);
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
    PointerReset();
    PointerInit();
    ScreenReset();
    BoardReset();
}
