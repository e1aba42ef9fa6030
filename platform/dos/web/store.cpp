// store.cpp -- the page's store: one flat folder, each file kept in the browser's storage
#include "platform/dos/posix/store.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <cstring>

// The page (page.js) writes one file as one IndexedDB transaction: either all of it is stored
// or none.
EM_ASYNC_JS(int, WebStorageKeep, (int handle, const char* name, uint32_t size),
            { return await Module.life50Host.keep(FS, handle, UTF8ToString(name), size); });

// A name with a folder in it lies in a folder that does not exist.
bool StoreHolds(const char* name) {
    return std::strchr(name, '/') == nullptr;
}

// A replacement is stored under its target's name; a file written in place under its own, cut
// to the bytes written.
uint16_t StoreKeep(const FileType& file) {
    struct stat info;
    if (fstat(file.Handle, &info) != 0) return IoDeviceFault;
    const off_t size = file.Way == FileWay::InPlace ? file.Written : info.st_size;
    const char* name = file.Way == FileWay::Replacing ? file.Name.c_str() : "";
    return WebStorageKeep(file.Handle, name, static_cast<uint32_t>(size)) == 0 ? 0 : IoDiskFull;
}
