// host.h -- the one interface between the platform layer and a host, both directions
#pragma once

#include "platform/interface/types.h" // KeyCode, the shift byte's bits, the screen's size

#include <cstdint>

constexpr int DisplayHz = 60; // the display rate every host paces its presents to

// A program links exactly one host from platform/hosts/: sdl (the real window), win32 (the
// window on Windows), web (the page's canvas) or headless (virtual time, input from a script
// or a test). The platform keeps the policy (the LIFE50_MOUSE setting, a click counted though
// released before the read, signals as a close request, the palette); a host only reports
// what its device does and shows what the surface holds.

// ---- What a host supplies ----

bool HostOpen();               // InitGraph: opens the window; false when there is no display
void HostClose();              // CloseGraph: the window goes away
void HostPoll();               // one poll of the input (mouse function 3, or the shift byte): takes
                               // pending events, presents when due, waits at most a frame when idle
void HostPump();               // takes pending events and presents when due; never waits (key peek)
void HostWaitKey();            // waits until KeyboardCount() > 0 or CloseRequested()
void HostFrameDone();          // the surface is about to be cleared over drawing not yet shown:
                               // present it now, waiting for the display if a frame has not passed
uint32_t HostTicksMs();        // the host's clock in milliseconds
void HostDelayMs(uint16_t ms); // waits, still taking events
void HostTone(uint16_t hz);    // square wave at hz; 0 for silence
bool HostMouseInstalled();     // the host has a pointing device
void HostMouseCursor(bool visible); // the host's own pointer on or off
void HostMouseState(uint16_t& buttons, int16_t& x,
                    int16_t& y);          // buttons down now,
                                          // position in surface pixels, clamped
void HostMouseWarp(int16_t x, int16_t y); // moves the host's pointer
uint8_t HostShiftState();                 // Shift, Scroll Lock, Caps Lock bits
bool HostCloseRequested();                // the window was closed, or the script ended

// ---- What the platform offers a host ----

bool SurfaceTakeChanged(); // true once after any drawing changed the pixels; clears the mark

bool KeyboardPush(KeyCode key);       // false when the buffer is full and the key is dropped
void KeyboardSetLastChar(uint8_t ch); // gives the newest key its character (text arrives late)
void KeyboardClear();                 // empties the buffer
int KeyboardCount();                  // keys waiting; no trace line, no host call

void MousePressed(uint16_t buttons); // buttons went down: the next read reports them,
                                     // even when they are up again by then
// No button down, pressed unread or last read down, and when the keyboard is the pointer no key
// waiting and no Shift, Caps Lock or Scroll Lock on: a poll may wait for the next event
// without a time-out.
bool InputAtRest();

// Also the platform's, below a host: SurfacePixels() (graph.h) and CloseRequested()
// (console.h, the host's close request or SIGINT/SIGTERM), which every wait of a host asks.
