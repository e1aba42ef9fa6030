// sdl_host.h -- what the window host's files share, and its decisions as plain functions
#pragma once

#ifndef LIFE50_HOST_SDL
#error "a host's own header: only what links host-sdl may include it"
#endif

#include "platform/dos/keyboard.h"
#include "platform/hosts/sdl/sdl_rest.h"
#include "platform/hosts/window.h"
#include "platform/interface/host.h"

#include <cstdint>
#include <string>

struct SDL_Window;

// The decisions take SDL's numbers as plain integers (scancodes, key symbols, modifier and
// button masks), so tests can check them without a window; those every window host shares
// (scale, placement, title, the frame, the rest) are window.h's.

bool SdlHostKey(int scancode, uint16_t mods); // F11 or Alt+Enter: full screen, not a key
bool SdlTranslateKey(int scancode, int symbol, uint16_t mods,
                     KeyCode& key);        // the PC scan code and character; false when none
bool SdlKeyTakesText(const KeyCode& key,   // the character comes from the text event after
                     uint16_t mods);       // the key down
uint8_t SdlShiftByte(uint16_t mods);       // Shift, Scroll Lock and Caps Lock bits of the BIOS
uint16_t SdlButtonBit(int button);         // SDL button number to the PC's bit; 0 for others
uint16_t SdlButtonBits(uint32_t mask);     // SDL's button mask to the PC's bits
bool SdlDriverIsDisplay(const char* name); // the video driver shows a real display
uint64_t SdlFrameStartUs(uint64_t lastPresentUs,
                         uint64_t nowUs); // the frame a present now counts for
void SdlSquareWave(int16_t* samples, int count, uint32_t step,
                   uint32_t& phase);         // square wave; step 0 is silence
uint32_t SdlToneStep(uint16_t hz, int rate); // phase step a sample for a tone

// Between the host's files.
bool SdlVideoOpen();         // the window, drawn into through its own pixels
void SdlVideoClose();        // all of that gone
void SdlVideoRetire();       // the window hidden, kept until the next open or the exit
bool SdlVideoIsOpen();       // a window is there
void SdlMarkStale();         // the window must be drawn again (exposed, resized)
bool SdlPresentPending();    // changed drawing waits for the next present
bool SdlPresentIfDue();      // presents when pending and a frame has passed: true if so
uint64_t SdlLastPresentUs(); // when the last present happened
uint64_t SdlNowUs();         // the host clock in microseconds
uint64_t SdlCounterUs(uint64_t counter, uint64_t frequency); // a counter reading in microseconds
void SdlToggleFullScreen();                                  // window and full screen alternate
void SdlWindowToSurface(int wx, int wy, int16_t& x,
                        int16_t& y);     // a window pixel to a surface pixel, clamped
void SdlWarpTo(int16_t x, int16_t y);    // moves the pointer to a surface pixel
void SdlInputOpen();                     // mouse and keyboard state from the window
void SdlSoundClose();                    // the tone device goes away
int SdlSoundSettleMs();                  // ms until a rest may begin: the device closed once
                                         // silent a while, 0 then
void SdlDressWindow(SDL_Window* window); // the title naming the board file, and the icon
// The audio and display libraries print their own complaints (no sound card, no Wayland) on
// standard error; the user is told what matters by the program itself.
int SdlQuietBegin();         // standard error goes nowhere; returns what SdlQuietEnd takes
void SdlQuietEnd(int saved); // standard error as before
