// web_sound.cpp -- the tone as a square wave in the page
#include "platform/hosts/host.h"
#include "platform/hosts/web/web_host.h"

#include <emscripten/emscripten.h>

// The page plays it once it has had a user gesture; browsers keep audio silent before.
EM_JS(void, WebPlayTone, (int hz), { Module.life50Host.tone(hz); });

static bool Sounding = false; // a tone is on

// A save is followed by its beep: the beep's first tone starts the write to storage and its
// end waits for it, so the file is stored when the beep ends. The beep's later tones follow
// no new file, so they start no write of their own.
void HostTone(uint16_t hz) {
    if (hz != 0 && !Sounding) WebStorageStartFlush();
    if (hz == 0) WebStorageWait();
    Sounding = hz != 0;
    WebPlayTone(hz);
}
