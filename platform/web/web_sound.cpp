// web_sound.cpp -- the tone as a square wave in the page, and the board folder in storage
#include "platform/host.h"
#include "platform/web/web_host.h"

#include <emscripten/emscripten.h>

// The page plays it once it has had a user gesture; browsers keep audio silent before.
EM_JS(void, WebPlayTone, (int hz), { Module.life50Tone(hz); });

// The folder of board files lives in IndexedDB; the program's files are relative to it.
EM_ASYNC_JS(void, WebStorageIn, (), {
    FS.mkdir('/life50');
    FS.mount(IDBFS, {}, '/life50');
    FS.chdir('/life50');
    await new Promise(function(resolve) {
        FS.syncfs(
            true, function(error) {
                if (error) Module.printErr('life50: the browser storage cannot be read: ' + error);
                resolve();
            });
    });
});

// At most one write to storage at a time; one asked for during another follows it.
EM_JS(void, WebStorageOut, (), {
    var storage = Module.life50Storage || (Module.life50Storage = {busy : null, again : false});
    if (storage.busy) {
        storage.again = true;
        return;
    }
    storage.busy = new Promise(function(resolve) {
        var write = function() {
            storage.again = false;
            FS.syncfs(
                false, function(error) {
                    if (error)
                        Module.printErr('life50: the browser storage cannot be written: ' + error);
                    if (storage.again) return write();
                    storage.busy = null;
                    resolve();
                });
        };
        write();
    });
});

EM_ASYNC_JS(void, WebStorageSettled, (), {
    var storage = Module.life50Storage;
    while (storage && storage.busy) await storage.busy;
});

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
    WebPlayTone(hz);
    if (hz != 0)
        WebStorageStartFlush();
    else
        WebStorageSettled();
}
