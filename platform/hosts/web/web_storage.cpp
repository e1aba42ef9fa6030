// web_storage.cpp -- the board folder read in from the browser's storage before the program
#include "platform/hosts/web/web_host.h"

#include <emscripten/emscripten.h>

// The page's store (page.js) reads every kept file into the folder before the program starts;
// the file layer's store (platform/dos/web) writes each one back as it closes.
EM_ASYNC_JS(void, WebStorageIn, (), { await Module.life50Host.storageIn(FS); });

void WebStorageOpen() {
    WebStorageIn();
}
