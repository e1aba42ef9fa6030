// console.h -- tones, the clock, the blocking key read and the end-of-run request
#pragma once

#include <cstdint>

void Sound(uint16_t hz); // starts a square-wave tone
void Delay(uint16_t ms); // waits on the host's clock; the window stays served
void NoSound();          // ends the tone
uint8_t ReadKey();       // waits for a whole key press and returns its character;
                         // returns 0 at once when the end of the run was requested
uint32_t TimerMs();      // milliseconds on the host's clock (virtual in the headless host)
bool CloseRequested();   // the window was closed, the script ended or SIGINT/SIGTERM arrived
