// store.cpp -- the disk as the store: every name, and the bytes kept once they are synced
#include "platform/dos/posix/store.h"

bool StoreHolds(const char*) {
    return true;
}

uint16_t StoreKeep(const FileType&) {
    return 0;
}
