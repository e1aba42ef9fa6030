// window.h -- what every window host decides alike: scale, placement, title, frame and rest
#pragma once

#include "platform/interface/host.h"

#include <cstdint>
#include <string>

// The plain decisions of the SDL, Win32 and page hosts, on plain numbers, so that one table
// of cases checks them for all; each host keeps only its system's calls.

constexpr uint32_t FrameUs    = (1000000 + DisplayHz / 2) / DisplayHz; // one frame: 16667 us
constexpr uint32_t FrameMs    = FrameUs / 1000;   // in a clock's whole milliseconds: 16
constexpr double FrameMsExact = FrameUs / 1000.0; // for a clock in fractions of a ms

// The smallest window's inside: the whole surface at scale 1, so no picture is ever cut.
constexpr int WindowMinimumWidth  = ScreenWidth;
constexpr int WindowMinimumHeight = ScreenHeight;

// The surface's place in a window: a whole scale, centred on black.
struct WindowPlacement {
    int Scale = 1; // window pixels a surface pixel across
    int X     = 0; // the surface's top left corner in the window
    int Y     = 0;
};

int WindowScale(int width, int height);             // the largest whole scale that fits; 1 at least
WindowPlacement WindowPlace(int width, int height); // in a window of that inside
// A window pixel to the surface pixel under it; over the letterbox the nearest edge.
void WindowToSurface(const WindowPlacement& place, int wx, int wy, int16_t& x, int16_t& y);
// A surface pixel to the window pixel at its middle, which maps back to the same pixel.
void SurfaceToWindow(const WindowPlacement& place, int16_t x, int16_t y, int& wx, int& wy);

// "life50", or "life50 - NAME" with the board file's last part after any of separators (the
// system's: "/" on POSIX, "/\\:" on Windows), made valid UTF-8.
std::string WindowTitle(const char* boardFile, const char* separators);

// What a poll knows once it has taken the events already there.
struct PollState {
    bool Pending;        // drawing waits to be presented
    bool Presented;      // this poll presented: the program's next step is not held
    bool EventsLastPoll; // the last poll took events: a program may read what they changed
                         // only after a poll of another kind (the shift byte after the mouse)
    bool Closing;        // CloseRequested(): the run is about to end
    bool InputAtRest;    // InputAtRest(): no button, no pointer key that time moves
};

// With nothing to show and nothing the program waits on, only the next event can change
// anything: the poll may sleep until it comes.
bool PollMayRest(const PollState& poll);
// Otherwise how long it may wait, in ms: with drawing pending, until its present is due; with
// nothing to show, until the frame after the last present ends, so that drawing done then is
// shown at once, or a whole frame when that has passed already. 0 for not at all.
int PollWaitMs(bool pending, uint64_t nowUs, uint64_t lastPresentUs);
