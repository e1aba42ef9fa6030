// script_host.h -- the scripted host: input from a script or from a test, virtual time
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// life50-scripted: reads the script; false with a message naming the line when it is malformed.
bool ScriptLoad(const char* path, std::string& error);
bool ScriptParse(const std::string& text, std::string& error); // the same, from a string

// Direct control for unit tests (no script needed).
void ScriptReset();                           // no script, no input, clock 0, mouse installed
void ScriptSetMouseInstalled(bool installed); // as LIFE50_MOUSE=none would say
void ScriptSetMouse(int16_t x, int16_t y, uint16_t buttons); // mouse state from now on
void ScriptSetShift(uint8_t shift);                          // shift byte from now on
void ScriptRequestClose();                                   // a window close request
uint32_t ScriptPolls();                                      // polls taken so far
std::vector<uint16_t> ScriptTones(); // every HostTone call so far, 0 for silence
uint32_t ScriptPresents();           // presents so far
bool ScriptWriteShot(const char* path, std::string& error); // the surface as an indexed PNG
void ScriptSetPollHook(void (*hook)()); // test-only: runs at the start of every poll; nullptr: none
