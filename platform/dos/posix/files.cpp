// files.cpp -- DOS-style file services over POSIX, with atomic replacement of regular files
#include "platform/dos/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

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
    {EDQUOT,       IoDiskFull    },
    {EFBIG,        IoDiskFull    },
    {EROFS,        IoWriteProtect},
    {ENXIO,        IoNotReady    },
    {ENODEV,       IoNotReady    },
};

constexpr int MaxLinkHops   = 40;  // as the kernel allows before ELOOP
constexpr int MaxTempTries  = 100; // names taken by others before giving up
static unsigned TempCounter = 0;   // keeps the new files of one process apart

uint16_t IoResultFromErrno(int error, FileStep step) {
    if (error == 0) return 0;
    if (error == ENOENT) return step == FileStep::Open ? IoFileNotFound : IoPathNotFound;
    for (const auto& row : ErrnoCodes) {
        if (row.Error == error) return row.Code;
    }
    return IoDeviceFault;
}

bool FindFirst(const char* name) {
    struct stat info;
    return stat(name, &info) == 0;
}

// Closes the descriptor and removes a replacement in progress; the old file stays as it was.
static void FileDiscard(FileType& file) {
    if (file.Handle >= 0) close(file.Handle);
    if (file.Replacing) unlink(file.Temp.c_str());
    file = FileType{};
}

static std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The name with every symbolic link at its end followed, so that the link's target is replaced
// and the link itself stays. Returns 0 or an errno; a name that does not exist is kept as is.
static int FollowLinks(const char* name, std::string& target) {
    target = name;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat info;
        if (lstat(target.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(info.st_mode)) return 0;
        char link[PATH_MAX];
        const ssize_t length = readlink(target.c_str(), link, sizeof link);
        if (length < 0) return errno;
        if (static_cast<size_t>(length) == sizeof link) return ENAMETOOLONG;
        const std::string to(link, static_cast<size_t>(length));
        target = to.front() == '/' ? to : DirectoryOf(target) + to;
    }
    return ELOOP;
}

static int OpenRetrying(const char* name, int flags, mode_t mode = 0) {
    int fd;
    do fd = open(name, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// A new file beside the target, under a name nobody uses; the umask applies to its mode.
static int CreateTemp(const std::string& target, std::string& temp, int& fd) {
    const std::string prefix =
        DirectoryOf(target) + ".life50-" + std::to_string(static_cast<long>(getpid())) + "-";
    for (int attempt = 0; attempt < MaxTempTries; ++attempt) {
        temp = prefix + std::to_string(TempCounter++) + ".new";
        fd   = OpenRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) return 0;
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

// No write bit for anyone is the read-only attribute: it holds for every user, root included,
// who would otherwise pass the kernel's permission check.
static bool ReadOnlyAttribute(const struct stat& info) {
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

static uint16_t OpenExisting(FileType& file, const char* name, int flags) {
    FileDiscard(file);
    const int fd = OpenRetrying(name, flags);
    if (fd < 0) return IoResultFromErrno(errno, FileStep::Open);
    struct stat info;
    if ((flags & O_ACCMODE) != O_RDONLY && fstat(fd, &info) == 0 && ReadOnlyAttribute(info)) {
        close(fd);
        return IoAccessDenied;
    }
    file.Handle = fd;
    return 0;
}

uint16_t FileOpen(FileType& file, const char* name) {
    return OpenExisting(file, name, O_RDWR);
}

uint16_t FileOpenReadOnly(FileType& file, const char* name) {
    return OpenExisting(file, name, O_RDONLY);
}

// A device, a pipe or a directory: opened as it is, so that it is never replaced by a file.
static uint16_t CreateInPlace(FileType& file, const std::string& target) {
    const int fd = OpenRetrying(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return IoResultFromErrno(errno, FileStep::Create);
    file.Handle = fd;
    file.Target = target;
    return 0;
}

uint16_t FileCreate(FileType& file, const char* name) {
    FileDiscard(file);
    std::string target;
    if (const int error = FollowLinks(name, target)) {
        return IoResultFromErrno(error, FileStep::Create);
    }
    struct stat old;
    const bool exists = stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return IoResultFromErrno(errno, FileStep::Create);
    if (exists && ReadOnlyAttribute(old)) return IoAccessDenied;
    if (exists && !S_ISREG(old.st_mode)) return CreateInPlace(file, target);

    // The old file must be writable by us, or a rename would get round its read-only mode.
    int check = -1;
    if (exists) {
        check = OpenRetrying(target.c_str(), O_WRONLY);
        if (check < 0) return IoResultFromErrno(errno, FileStep::Create);
    }
    std::string temp;
    int fd = -1;
    if (const int error = CreateTemp(target, temp, fd)) {
        if (check >= 0 && (error == EACCES || error == EPERM)) {
            // The directory takes no new files but the file itself may be written: in place.
            if (ftruncate(check, 0) != 0) {
                const int truncError = errno;
                close(check);
                return IoResultFromErrno(truncError, FileStep::Create);
            }
            file.Handle = check;
            file.Target = target;
            return 0;
        }
        if (check >= 0) close(check);
        return IoResultFromErrno(error, FileStep::Create);
    }
    if (check >= 0) close(check);
    file.Handle    = fd;
    file.Replacing = true;
    file.Target    = target;
    file.Temp      = temp;
    if (exists) {
        // Only root may hand the file back to another owner; others keep it as their own.
        if (fchown(fd, old.st_uid, old.st_gid) != 0) {
        }
        if (fchmod(fd, old.st_mode & 07777) != 0) {
            const int error = errno;
            FileDiscard(file);
            return IoResultFromErrno(error, FileStep::Create);
        }
    }
    return 0;
}

uint16_t FileBlockRead(FileType& file, uint8_t* bytes, uint16_t count) {
    // One block; a pipe may hand it over in pieces, so keep reading until it is whole.
    size_t done = 0;
    while (done < count) {
        const ssize_t n = read(file.Handle, bytes + done, count - done);
        if (n == 0) return IoReadPastEnd;
        if (n < 0) {
            if (errno == EINTR) continue;
            return IoResultFromErrno(errno, FileStep::Read);
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

uint16_t FileBlockWrite(FileType& file, const uint8_t* bytes, uint16_t count) {
    size_t done = 0;
    while (done < count) {
        const ssize_t n = write(file.Handle, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that stores nothing without an error is a full disk as well.
            const uint16_t code = n == 0 ? IoDiskFull : IoResultFromErrno(errno, FileStep::Write);
            FileDiscard(file);
            return code;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

// After a rename the directory entry must reach the disk too; a failure here loses nothing
// that the rename has not already made visible, so it is not reported.
static void SyncDirectory(const std::string& target) {
    const std::string directory = DirectoryOf(target);
    const int fd =
        OpenRetrying(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    if (fsync(fd) != 0) {
    }
    close(fd);
}

uint16_t FileClose(FileType& file) {
    if (file.Handle < 0) return 0;
    if (!file.Replacing) {
        const int result = close(file.Handle);
        const int error  = errno;
        file             = FileType{};
        return result == 0 ? 0 : IoResultFromErrno(error, FileStep::Close);
    }
    int error = 0;
    if (fsync(file.Handle) != 0) error = errno;
    if (close(file.Handle) != 0 && error == 0) error = errno;
    file.Handle = -1;
    if (error == 0 && rename(file.Temp.c_str(), file.Target.c_str()) != 0) error = errno;
    if (error != 0) {
        FileDiscard(file);
        return IoResultFromErrno(error, FileStep::Close);
    }
    SyncDirectory(file.Target);
    file = FileType{};
    return 0;
}
