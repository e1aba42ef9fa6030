// host.h -- what a host supplies to the platform layer: the window or the script player
#pragma once

#include <cstdint>

// Two hosts implement this, picked at link time: platform/sdl (the real window) and
// platform/headless (virtual time, input from a script or a test).

bool HostOpen();        // InitGraph: opens the window; false when there is no display
void HostClose();       // CloseGraph: the window goes away
void HostPoll();        // one poll of the input (mouse function 3, or the shift byte): takes
                        // pending events, presents when due, waits at most a frame when idle
void HostPump();        // takes pending events and presents when due; never waits (key peek)
void HostWaitKey();     // waits until the keyboard buffer holds a key or the end is requested
void HostFrameDone();   // the surface is about to be cleared over drawing not yet shown:
                        // present it now, waiting for the display if a frame has not passed
uint32_t HostTicksMs(); // the host's clock in milliseconds
void HostDelayMs(uint16_t ms);      // waits, still taking events
void HostTone(uint16_t hz);         // square wave at hz; 0 for silence
bool HostMouseInstalled();          // a mouse is there (LIFE50_MOUSE=none says it is not)
void HostMouseCursor(bool visible); // the host's own pointer on or off
void HostMouseState(uint16_t& buttons, int16_t& x,
                    int16_t& y);          // buttons since the last read,
                                          // position in surface pixels, clamped
void HostMouseWarp(int16_t x, int16_t y); // moves the host's pointer
uint8_t HostShiftState();                 // Shift, Scroll Lock, Caps Lock bits
bool HostCloseRequested();                // window close or SIGINT/SIGTERM
