// web_host.h -- what the page host's files share, and its decisions as plain functions
#pragma once

#ifndef LIFE50_HOST_WEB
#error "a host's own header: only what links host-web may include it"
#endif

#include "platform/dos/keyboard.h"
#include "platform/hosts/window.h"
#include "platform/interface/host.h"

#include <cstdint>

// The decisions take the browser's values as plain numbers and strings, so tests can check
// them natively, without a page.

constexpr uint8_t LockCaps   = 1; // lock bits as the page reports them
constexpr uint8_t LockScroll = 2;

constexpr int WebPointerMove = 0; // what the page's pointer calls report
constexpr int WebPointerDown = 1;
constexpr int WebPointerUp   = 2;

constexpr KeyCode TapKey = {0x39, ' '}; // a tap as the picture view's key: Space

bool WebTranslateKey(const char* code, const char* text, bool ctrl, bool alt,
                     KeyCode& key); // the PC scan code and character; false for keys left out
bool WebKeyKeepsDefault(const char* code, bool ctrl, bool alt,
                        bool meta); // the browser still acts on it (reload, menus)
uint8_t WebShiftByte(bool leftShift, bool rightShift,
                     uint8_t locks); // the BIOS shift byte
uint16_t WebButtonBit(int button);   // DOM button number to the PC's bit; 0 for others
int16_t WebSurfacePixel(double offset, double cssSize,
                        int pixels); // a position on the canvas to a surface pixel, clamped
void WebPaletteRgba(uint32_t* rgba); // the sixteen colours as canvas pixels (R, G, B, A bytes)

// Between the host's files.
void WebVideoOpen();              // the canvas is drawn at the next frame
void WebCanvasOff();              // the canvas goes dark, as a closed window
bool WebPresentPending();         // drawing not yet on the canvas
void WebPresentAtFrame();         // waits for the display's next frame and draws the canvas in it
bool WebPresentWithin(double ms); // the same if the frame comes within ms; true when it did
void WebWaitEvent(double ms);     // waits for a page event, at most ms
void WebStorageOpen();            // the board folder, read in from the browser's storage
void WebInputOpen();              // the page's event handlers
void WebInputClose();             // they go away
