// store.h -- where the POSIX layer's files are kept: the disk, or in the browser the page's store
#pragma once

#include "platform/dos/files.h"

#include <cstdint>

// The store can hold a file of this name (the page's one flat folder has no folders in it).
bool StoreHolds(const char* name);
// A written file's bytes, synced, handed to the store before the name takes them: 0, or the
// result code of a store that refused them (the old file is then left as it was).
uint16_t StoreKeep(const FileType& file);
