// web_storage.cpp -- the board folder kept in the browser's storage
#include "platform/hosts/web/web_host.h"

#include <emscripten/emscripten.h>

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

void WebStorageWait() {
    WebStorageSettled();
}

void WebStorageFlush() {
    WebStorageOut();
    WebStorageSettled();
}
