// console.cpp -- tones, delays, the clock and the blocking key read over the host
#include "platform/console.h"

#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/trace.h"

void Sound(uint16_t hz) {
    Trace("Sound %u", hz);
    HostTone(hz);
}

void Delay(uint16_t ms) {
    Trace("Delay %u", ms);
    HostDelayMs(ms);
}

void NoSound() {
    Trace("NoSound");
    HostTone(0);
}

// One whole key press: an extended key is taken with its scan code, so it cannot end a
// second read. The host's wait returns only with a key buffered or the end requested.
uint8_t ReadKey() {
    KeyCode key{0, 0};
    bool found = false;
    if (!CloseRequested()) {
        if (KeyboardCount() == 0) HostWaitKey();
        if (!CloseRequested()) found = KeyboardTake(key);
    }
    if (found)
        Trace("ReadKey -> 0x%02X %u", key.Scan, key.Char);
    else
        Trace("ReadKey -> closed");
    return found ? key.Char : 0;
}

uint32_t TimerMs() {
    return HostTicksMs();
}

bool CloseRequested() {
    return HostCloseRequested();
}
