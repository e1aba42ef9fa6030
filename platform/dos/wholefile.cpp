// wholefile.cpp -- the file services every system shares: errno's result codes, and a whole
// file written as a board is
#include "platform/dos/files.h"

#include <algorithm>
#include <cerrno>

// What each errno becomes; ENOENT depends on the step and is settled before this table.
// errno           result code
static const struct {
    int Error;
    uint16_t Code;
} ErrnoCodes[] = {
    {ENOTDIR,      IoPathNotFound},
    {ENAMETOOLONG, IoPathNotFound},
    {ELOOP,        IoPathNotFound},
    {EMFILE,       IoTooManyFiles},
    {ENFILE,       IoTooManyFiles},
    {EACCES,       IoAccessDenied},
    {EPERM,        IoAccessDenied},
    {EISDIR,       IoAccessDenied},
    {ETXTBSY,      IoAccessDenied},
    {ENOSPC,       IoDiskFull    },
#ifdef EDQUOT  // not in Windows' C library
    {EDQUOT,       IoDiskFull    },
#endif
    {EFBIG,        IoDiskFull    },
    {EROFS,        IoWriteProtect},
    {ENXIO,        IoNotReady    },
    {ENODEV,       IoNotReady    },
    {EINTR,        IoInterrupted },
};

uint16_t IoResultFromErrno(int error, FileStep step) {
    if (error == 0) return 0;
    if (error == ENOENT) return step == FileStep::Open ? IoFileNotFound : IoPathNotFound;
    for (const auto& row : ErrnoCodes) {
        if (row.Error == error) return row.Code;
    }
    return IoDeviceFault;
}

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
