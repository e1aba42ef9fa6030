// web_storage.cpp -- the board folder kept in the browser's storage, one record a file
#include "platform/dos/files.h"
#include "platform/hosts/web/web_host.h"

#include <emscripten/emscripten.h>

#include <cstring>

// The page's store (page.js) reads every kept file into the folder before the program starts,
// and writes one file as one IndexedDB transaction: either all of it is stored or none.
EM_ASYNC_JS(void, WebStorageIn, (), { await Module.life50Host.storageIn(FS); });
EM_ASYNC_JS(int, WebStorageKeep, (int handle, const char* name, uint32_t size),
            { return await Module.life50Host.keep(FS, handle, UTF8ToString(name), size); });

void WebStorageOpen() {
    WebStorageIn();
}

bool WebNameInFolder(const char* name) {
    return std::strchr(name, '/') == nullptr;
}

uint16_t WebKeepFile(int handle, const char* name, uint32_t size) {
    return WebStorageKeep(handle, name, size) == 0 ? 0 : IoDiskFull;
}
