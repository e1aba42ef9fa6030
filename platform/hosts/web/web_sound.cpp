// web_sound.cpp -- the tone as a square wave in the page
#include "platform/hosts/web/web_host.h"
#include "platform/interface/host.h"

#include <emscripten/emscripten.h>

// The page plays it once it has had a user gesture; browsers keep audio silent before.
EM_JS(void, WebPlayTone, (int hz), { Module.life50Host.tone(hz); });

void HostTone(uint16_t hz) {
    WebPlayTone(hz);
}
