// headless.h -- the headless host: virtual time, input from a test or a script
#pragma once

#ifndef LIFE50_HOST_HEADLESS
#error "a host's own header: only what links host-headless may include it"
#endif

#include <cstdint>
#include <string>
#include <vector>

// Direct control, for the tests and the script player.
void HeadlessReset();                           // no script, no input, clock 0, mouse installed
void HeadlessSetMouseInstalled(bool installed); // false: a machine without a mouse
void HeadlessSetMouse(int x, int y, uint16_t buttons); // from now on, kept on the screen
void HeadlessSetShift(uint8_t shift);                  // shift byte from now on
void HeadlessAddTime(uint32_t ms);                     // the clock moves on, nothing presented
void HeadlessRequestClose();                           // a window close request
uint32_t HeadlessPolls();                              // polls taken so far
std::vector<uint16_t> HeadlessTones();                 // every HostTone call so far, 0 for silence
uint32_t HeadlessPresents();                           // presents so far

// The script player (host-headless; life50-board's host-headless-noscript has none).
// Reads the script; false with a message naming the line when it is malformed.
bool ScriptLoad(const char* path, std::string& error);
bool ScriptParse(const std::string& text, std::string& error); // the same, from a string
bool HeadlessWriteShot(const char* path, std::string& error);  // the surface as an indexed PNG
