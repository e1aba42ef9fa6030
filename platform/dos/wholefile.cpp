// wholefile.cpp -- the file services every system shares: errno's result codes, and a whole
// file written as a board is
#include "platform/dos/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// ENOENT is settled by the step, the table is searched for the rest, and a code with no row, such
// as EIO, comes out as IoDeviceFault.
uint16_t IoResultFromErrno(int error, FileStep step) {
    if (error == 0) return 0;
    // Opening needs the file itself, so its absence is the file's; at any other step a missing
    // name is reported as a missing path.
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
        // A block's count is 16 bits wide, so 70000 bytes go as 65535 and then 4465. An empty
        // vector skips the loop and still leaves an empty file.
        const auto count = static_cast<uint16_t>(std::min<size_t>(bytes.size() - done, 0xFFFF));
        if (const uint16_t code = FileBlockWrite(file, bytes.data() + done, count)) return code;
        done += count;
    }
    // The close can fail as well, and a replacement takes the name only there, so its code is the
    // result.
    return FileClose(file);
}

uint16_t CopyWholeFile(const char* from, const char* to) {
    // The length is taken once, here: bytes added to the source later are not copied, and a source
    // that shrinks meanwhile fails the read.
    const FileFacts facts = FileFactsOf(from);
    if (facts.Kind != FileKind::Regular)
        return facts.Kind == FileKind::None ? IoFileNotFound : IoAccessDenied;
    FileType source, copy;
    // From here the first failure stays in code and skips each later step down to the cleanup.
    uint16_t code = FileOpenReadOnly(source, from);
    if (code == 0) code = FileCreate(copy, to);
    if (code == 0) code = FileLike(copy, source);
    std::vector<uint8_t> block(0xFFFF);
    for (uint64_t left = facts.Length; code == 0 && left > 0;) {
        const auto count = static_cast<uint16_t>(std::min<uint64_t>(left, block.size()));
        code             = FileBlockRead(source, block.data(), count);
        if (code == 0) code = FileBlockWrite(copy, block.data(), count);
        left -= count;
    }
    if (code == 0) code = FileClose(copy);
    FileAbandon(copy); // after a failure: the old file whole, no new one
    (void)FileClose(source);
    return code;
}

// The Win32 search for strays spells this prefix and suffix out in its own pattern, so a change
// here must be made there too.
static const char* const TempPrefix = ".life50-";
static const char* const TempSuffix = ".new";

// Process 1234 with counter 7 gives ".life50-1234-7.new", which TempFileOwner takes apart again.
std::string TempFileName(long pid, unsigned counter) {
    return TempPrefix + std::to_string(pid) + "-" + std::to_string(counter) + TempSuffix;
}

// Gives the process ID in a name of TempFileName's form, or 0 for any other name, which callers
// take as not ours.
long TempFileOwner(const char* entry) {
    const size_t prefix = std::strlen(TempPrefix), suffix = std::strlen(TempSuffix);
    const size_t length = std::strlen(entry);
    // The length test comes first, so that the suffix comparison cannot start before the entry
    // does.
    if (length <= prefix + suffix || std::strncmp(entry, TempPrefix, prefix) != 0 ||
        std::strcmp(entry + length - suffix, TempSuffix) != 0)
        return 0;
    char* end        = nullptr;
    const long pid   = std::strtol(entry + prefix, &end, 10);
    const char* tail = end;
    // strtoul would also take blanks or a sign, so a digit must follow the dash.
    if (pid <= 0 || *tail != '-' || !std::isdigit(static_cast<unsigned char>(tail[1]))) return 0;
    (void)std::strtoul(tail + 1, &end, 10); // only where the digits end counts
    // The counter must run right up to the suffix: ".life50-1234-7x.new" stops at the x and gives
    // 0.
    return end == entry + length - suffix ? pid : 0;
}
