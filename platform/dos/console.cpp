// console.cpp -- tones, delays, the clock and the blocking key read over the host
#include "platform/dos/console.h"

#include "platform/dos/keyboard.h"
#include "platform/dos/mouse.h"
#include "platform/dos/system.h"
#include "platform/dos/trace.h"
#include "platform/interface/host.h"

void Sound(uint16_t hz) {
    Trace("tone %u", hz);
    HostTone(hz);
}

void Delay(uint16_t ms) {
    Trace("delay %u", ms);
    HostDelayMs(ms);
}

void NoSound() {
    Trace("tone 0");
    HostTone(0);
}

// One whole key press: an extended key is taken with its scan code, so it cannot end a
// second read. The host's wait returns only with a key buffered or the end requested; a
// host that has neither (a test without a script) gets 0 rather than a hang. The mouse's
// presses during the wait are not the program's: it reads no mouse meanwhile.
uint8_t ReadKey() {
    MouseKeyWaitBegins();
    if (!CloseRequested() && KeyboardCount() == 0) HostWaitKey();
    MouseKeyWaitEnds();
    KeyCode key{0, 0};
    if (CloseRequested()) {
        Trace("readkey -> closed");
        return 0;
    }
    if (!KeyboardTake(key)) {
        Trace("readkey -> none");
        return 0;
    }
    Trace("readkey -> 0x%02X %u", key.Scan, key.Char);
    return key.Char;
}

uint32_t TimerMs() {
    return HostTicksMs();
}

// A termination signal ends the run as a close does, whichever host is linked.
bool CloseRequested() {
    return HostCloseRequested() || SignalArrived();
}
