// wholefile.cpp -- the file services every system shares: a whole file written as a board is
#include "platform/dos/files.h"

#include <algorithm>

uint16_t WriteWholeFile(const char* name, const std::vector<uint8_t>& bytes) {
    FileType file;
    if (const uint16_t code = FileCreate(file, name)) return code;
    for (size_t done = 0; done < bytes.size();) {
        const auto count = static_cast<uint16_t>(std::min<size_t>(bytes.size() - done, 0xFFFF));
        if (const uint16_t code = FileBlockWrite(file, bytes.data() + done, count)) return code;
        done += count;
    }
    return FileClose(file);
}
