// win32_host.h -- what the Windows host's files share, and its decisions as plain functions
#pragma once

#ifndef LIFE50_HOST_WIN32
#error "a host's own header: only what links host-win32 may include it"
#endif

#include "platform/dos/keyboard.h"
#include "platform/hosts/window.h"
#include "platform/interface/host.h"

#include <cstdint>
#include <string>

// The decisions take Win32's numbers as plain integers (lParam, virtual keys), so that they
// read as tables and need no window; those every window host shares (scale, placement, title,
// the frame, the rest) are window.h's.

// File names end at a slash of either kind or a drive's colon.
constexpr const char* Win32Separators = "/\\:";

// The PC key of a key-down message: scan code and extended bit from lParam, the character
// for Ctrl with a letter from the virtual key; false for keys the keyboard leaves out.
bool Win32TranslateKey(uint32_t lParam, int virtualKey, bool ctrl, KeyCode& key);
bool Win32HostKey(uint32_t lParam, bool alt); // F11 or Alt+Enter: full screen, not a key
bool Win32KeyTakesText(const KeyCode& key, bool alt, bool ctrl); // WM_CHAR brings its character

// Between the host's files.
bool Win32VideoOpen();        // the window, shown at the largest whole scale that fits
void Win32VideoClose();       // the window hidden and gone
bool Win32VideoIsOpen();      // a window is there
void Win32Paint();            // the whole window drawn again from the surface
bool Win32PresentWaiting();   // changed drawing is not in the window yet
bool Win32PresentIfDue();     // presents changed drawing when a frame has passed: true if so
uint32_t Win32PollWaitMs();   // how long an idle poll sleeps: until the next present is due
void Win32ToggleFullScreen(); // the window and the whole screen alternate
void Win32WindowToSurface(int wx, int wy, int16_t& x, int16_t& y); // window pixel to surface
void Win32WarpTo(int16_t x, int16_t y);              // the pointer to the middle of a surface pixel
bool Win32PointerAt(int& wx, int& wy, bool& inside); // the pointer in window pixels, if known
void Win32SoundClose();                              // the tone stops and the device goes away
