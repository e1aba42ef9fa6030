// web_sound.cpp -- the tone as a square wave in the page, and the board folder in storage
#include "platform/host.h"
#include "platform/web/web_host.h"

#include <emscripten/emscripten.h>

// The page plays it once it has had a user gesture; browsers keep audio silent before.
EM_JS(void, WebPlayTone, (int hz), { Module.life50Host.tone(hz); });

// The board files live in a folder kept in IndexedDB; the program's files are relative to it.
EM_ASYNC_JS(void, WebStorageIn, (), { await Module.life50Host.storageIn(FS, IDBFS); });
EM_JS(void, WebStorageOut, (), { Module.life50Host.storageOut(FS); });
EM_ASYNC_JS(void, WebStorageSettled, (), { await Module.life50Host.storageSettled(); });

void WebStorageOpen() {
    WebStorageIn();
}

void WebStorageStartFlush() {
    WebStorageOut();
}

void WebStorageFlush() {
    WebStorageOut();
    WebStorageSettled();
}

// A save is followed by its beep: the beep starts the write to storage and its end waits for
// it, so the file is stored when the beep ends.
void HostTone(uint16_t hz) {
    if (hz != 0)
        WebStorageStartFlush();
    else
        WebStorageSettled();
    WebPlayTone(hz);
}
