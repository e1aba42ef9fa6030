// files.cpp -- DOS-style file services over POSIX: atomic replacement, or writing in place
#include "platform/dos/files.h"

#include "platform/dos/posix/attributes.h"
#include "platform/dos/posix/store.h"
#include "platform/dos/system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>

constexpr int MaxTempTries  = 100; // names taken by others before giving up
static unsigned TempCounter = 0;   // keeps the new files of one process apart

bool FindFirst(const char* name) {
    if (!StoreHolds(name)) return false;
    struct stat info;
    return stat(name, &info) == 0;
}

FileFacts FileFactsOf(const char* name) {
    struct stat info;
    if (!StoreHolds(name) || stat(name, &info) != 0) return {};
    FileFacts facts;
    facts.Kind     = S_ISREG(info.st_mode)   ? FileKind::Regular
                     : S_ISDIR(info.st_mode) ? FileKind::Folder
                                             : FileKind::Other;
    facts.Length   = S_ISREG(info.st_mode) ? static_cast<uint64_t>(info.st_size) : 0;
    facts.ReadOnly = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    return facts;
}

// A call cut short by a signal is made again, unless the signal was SIGINT or SIGTERM: then
// the wait ends with EINTR, as a pipe with no other end would never let it end.
static bool KeepWaiting() {
    return errno == EINTR && !SignalArrived();
}

static int OpenWaiting(int folder, const char* name, int flags, mode_t mode = 0) {
    int fd;
    do fd = openat(folder, name, flags | O_CLOEXEC, mode);
    while (fd < 0 && KeepWaiting());
    return fd;
}

// Writes all of bytes from offset at (or at the file's position for -1); 0 or an errno, ENOSPC
// for a write that stores nothing without saying why.
static int WriteAll(int fd, const uint8_t* bytes, size_t count, off_t at = -1) {
    size_t done = 0;
    while (done < count) {
        const ssize_t n = at < 0 ? write(fd, bytes + done, count - done)
                                 : pwrite(fd, bytes + done, count - done, at + off_t(done));
        if (n < 0 && KeepWaiting()) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        done += static_cast<size_t>(n);
    }
    return 0;
}

// The old bytes back over the new ones and the old length again, flushed: a failed write in
// place leaves the file as it was.
static void RestoreOldBytes(const FileType& file) {
    if (!file.CanUndo) return;
    if (WriteAll(file.Handle, file.Undo.data(), file.Undo.size(), 0) != 0) return;
    struct stat info;
    if (fstat(file.Handle, &info) == 0 && info.st_size > file.OldSize &&
        ftruncate(file.Handle, file.OldSize) != 0) {
    }
    if (fsync(file.Handle) != 0) {
    }
}

// Closes the descriptor and undoes what was begun; the old file stays as it was.
static void FileDiscard(FileType& file) {
    if (file.Way == FileWay::InPlace && file.Handle >= 0) RestoreOldBytes(file);
    if (file.Handle >= 0) close(file.Handle);
    if (file.Way == FileWay::Replacing && !file.Temp.empty())
        unlinkat(file.Folder, file.Temp.c_str(), 0);
    if (file.Folder >= 0) close(file.Folder);
    file = FileType{};
}

static std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

static std::string EntryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

static std::string DescriptorPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// Where the kernel says the open file is: an absolute path, or "" when it cannot say.
static std::string PathOfDescriptor(int fd) {
    char path[PATH_MAX];
    const ssize_t length = readlink(DescriptorPath(fd).c_str(), path, sizeof path);
    if (length <= 0 || static_cast<size_t>(length) == sizeof path || path[0] != '/') return "";
    return std::string(path, static_cast<size_t>(length));
}

// The folder as the kernel resolves it; one we may not list is still good for the *at calls.
static int OpenFolder(const std::string& path) {
    const int folder = OpenWaiting(AT_FDCWD, path.c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0 || errno != EACCES) return folder;
    return OpenWaiting(AT_FDCWD, path.c_str(), O_PATH | O_DIRECTORY);
}

static bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The folder holding an entry that is the open file itself, and that entry: first from the name
// as given (its last part no link), else from where the kernel found the file. -1 when no
// entry is that file any more, so that nothing else is ever replaced.
static int FindEntry(const char* name, int fd, const struct stat& info, std::string& entry) {
    for (const std::string& path : {std::string(name), PathOfDescriptor(fd)}) {
        entry = EntryOf(path);
        if (entry.empty() || entry == "." || entry == "..") continue;
        const int folder = OpenFolder(DirectoryOf(path));
        if (folder < 0) continue;
        struct stat there;
        if (fstatat(folder, entry.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(there, info))
            return folder;
        close(folder);
    }
    return -1;
}

// A save holds its new file locked from its creation to its end; the lock goes with the
// process, however it ends.
static void HoldNewFile(int fd) {
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    }
}

// The entry is a new file that no save holds: its lock can be taken.
static bool NoSaveHolds(int folder, const char* entry) {
    const int fd = openat(folder, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return free;
}

// New files that a killed save left in the folder: those of processes that no longer run and
// that no save holds (a PID of another PID namespace means nothing here, the lock does), and
// only the saving user's own. A shared folder's name alike of another user's is not ours to
// remove, root or not.
static void RemoveStrays(int folder) {
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* dir = fdopendir(listing);
    if (dir == nullptr) {
        close(listing);
        return;
    }
    while (const dirent* item = readdir(dir)) {
        const long pid = TempFileOwner(item->d_name);
        if (pid == 0 || pid == static_cast<long>(getpid())) continue;
        if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        struct stat info;
        if (fstatat(folder, item->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == geteuid() && NoSaveHolds(folder, item->d_name))
            unlinkat(folder, item->d_name, 0);
    }
    closedir(dir);
}

// A name nobody uses yet for the new file in the folder; with create, the file too, made
// with mode.
static int NameTemp(FileType& file, bool create, int& fd, mode_t mode = 0) {
    for (int attempt = 0; attempt < MaxTempTries; ++attempt) {
        file.Temp        = TempFileName(static_cast<long>(getpid()), TempCounter++);
        const int result = create ? (fd = OpenWaiting(file.Folder, file.Temp.c_str(),
                                                      O_WRONLY | O_CREAT | O_EXCL, mode))
                                  : linkat(AT_FDCWD, DescriptorPath(file.Handle).c_str(),
                                           file.Folder, file.Temp.c_str(), AT_SYMLINK_FOLLOW);
        if (result >= 0) return 0;
        if (errno != EEXIST) break;
    }
    const int error = errno;
    file.Temp.clear();
    return error;
}

// The new file in file.Folder: without a name where the file system allows (a kill cannot
// leave it behind), else under a name of ours; held locked either way. 0 or an errno. A
// replacement is made private (its old file's mode comes later), a file for a new name with
// the mode the umask and the folder give.
static int MakeReplacement(FileType& file, mode_t mode) {
    RemoveStrays(file.Folder);
    if (access("/proc/self/fd", X_OK) == 0) {
        file.Handle = OpenWaiting(file.Folder, ".", O_TMPFILE | O_WRONLY, mode);
        if (file.Handle >= 0) {
            file.Unnamed = true;
            HoldNewFile(file.Handle);
            return 0;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
    }
    const int error = NameTemp(file, true, file.Handle, mode);
    if (error == 0) HoldNewFile(file.Handle);
    return error;
}

// No write bit for anyone is the read-only attribute: it holds for every user, root included,
// who would otherwise pass the kernel's permission check.
static bool ReadOnlyAttribute(const struct stat& info) {
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

static uint16_t OpenExisting(FileType& file, const char* name, int flags) {
    FileDiscard(file);
    if (!StoreHolds(name)) return IoPathNotFound;
    const int fd = OpenWaiting(AT_FDCWD, name, flags);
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

// Over the old bytes of the open file fd, by a descriptor that can also read them back, so
// that a failed write can restore them (the name opened again where /proc is missing). Where
// none can be had (no descriptor free, no read permission) nothing is written: the code of
// that failure.
static uint16_t StartInPlace(FileType& file, const char* name, int fd, const struct stat& info) {
    int both = OpenWaiting(AT_FDCWD, DescriptorPath(fd).c_str(), O_RDWR);
    if (both < 0 && errno == ENOENT) both = OpenWaiting(AT_FDCWD, name, O_RDWR);
    const int error = errno;
    struct stat reopened;
    if (both < 0 || fstat(both, &reopened) != 0 || !SameFile(reopened, info)) {
        if (both >= 0) close(both);
        close(fd);
        return IoResultFromErrno(both < 0 ? error : ENOENT, FileStep::Create);
    }
    close(fd);
    file.Handle  = both;
    file.CanUndo = true;
    file.Way     = FileWay::InPlace;
    file.OldSize = info.st_size;
    return 0;
}

// The replacement for the regular file open as fd, beside it, with its owner, extended
// attributes and mode; in place where the replacement could not keep them, would break a
// hard link, or cannot be made in its folder.
static uint16_t StartReplacing(FileType& file, const char* name, int fd, const struct stat& info) {
    const uid_t user = geteuid();
    if (info.st_nlink > 1 || (user != 0 && user != info.st_uid))
        return StartInPlace(file, name, fd, info);
    file.Folder = FindEntry(name, fd, info, file.Name);
    if (file.Folder < 0) return StartInPlace(file, name, fd, info);
    if (const int error = MakeReplacement(file, S_IRUSR | S_IWUSR)) {
        if (error != EACCES && error != EPERM && error != EMFILE && error != ENFILE) {
            close(fd);
            FileDiscard(file);
            return IoResultFromErrno(error, FileStep::Create);
        }
        FileDiscard(file);
        return StartInPlace(file, name, fd, info);
    }
    file.Way = FileWay::Replacing;
    // The owner first: a change of owner may clear attributes; the mode last, as setting an
    // ACL sets the group bits.
    if (fchown(file.Handle, info.st_uid, info.st_gid) != 0 || !CopyAttributes(fd, file.Handle)) {
        FileDiscard(file);
        return StartInPlace(file, name, fd, info);
    }
    close(fd);
    if (fchmod(file.Handle, info.st_mode & 07777) != 0) {
        const int error = errno;
        FileDiscard(file);
        return IoResultFromErrno(error, FileStep::Create);
    }
    return 0;
}

// No file has the name yet: a new one in the folder the name's path leads to, given the name
// at the close.
static uint16_t StartNew(FileType& file, const char* name) {
    const std::string path = name;
    file.Name              = EntryOf(path);
    file.Folder            = OpenFolder(DirectoryOf(path));
    if (file.Folder < 0) {
        const int error = errno;
        FileDiscard(file);
        return IoResultFromErrno(error, FileStep::Create);
    }
    file.Way = FileWay::Replacing;
    if (const int error = MakeReplacement(file, 0666)) {
        FileDiscard(file);
        return IoResultFromErrno(error, FileStep::Create);
    }
    return 0;
}

uint16_t FileCreate(FileType& file, const char* name) {
    FileDiscard(file);
    if (!StoreHolds(name)) return IoPathNotFound;
    // The kernel follows the links and checks the permissions, its protections included.
    int fd = OpenWaiting(AT_FDCWD, name, O_WRONLY);
    if (fd < 0 && errno == ENOENT) {
        struct stat link;
        if (lstat(name, &link) != 0 || !S_ISLNK(link.st_mode)) return StartNew(file, name);
        // A link to nothing: the kernel makes its target, which is then replaced as any file.
        fd = OpenWaiting(AT_FDCWD, name, O_WRONLY | O_CREAT, 0666);
    }
    if (fd < 0) return IoResultFromErrno(errno, FileStep::Create);
    struct stat info;
    if (fstat(fd, &info) != 0) {
        const int error = errno;
        close(fd);
        return IoResultFromErrno(error, FileStep::Create);
    }
    if (ReadOnlyAttribute(info)) {
        close(fd);
        return IoAccessDenied;
    }
    if (S_ISREG(info.st_mode)) return StartReplacing(file, name, fd, info);
    // A device or a pipe is written as it is, never replaced by a file.
    file.Handle = fd;
    return 0;
}

// A new file takes the source's bits only once its attributes are its: an ACL set after them
// would set the group bits again.
uint16_t FileLike(FileType& file, const FileType& source) {
    if (file.Way != FileWay::Replacing) return 0;
    struct stat info;
    if (fstat(source.Handle, &info) != 0) return IoResultFromErrno(errno, FileStep::Create);
    const mode_t mode =
        CopyAttributes(source.Handle, file.Handle) ? info.st_mode & 0777 : info.st_mode & S_IRWXU;
    return fchmod(file.Handle, mode) == 0 ? 0 : IoResultFromErrno(errno, FileStep::Create);
}

uint16_t FileBlockRead(FileType& file, uint8_t* bytes, uint16_t count) {
    // One block; a pipe may hand it over in pieces, so keep reading until it is whole.
    size_t done = 0;
    while (done < count) {
        const ssize_t n = read(file.Handle, bytes + done, count - done);
        if (n == 0) return IoReadPastEnd;
        if (n < 0) {
            if (KeepWaiting()) continue;
            return IoResultFromErrno(errno, FileStep::Read);
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

// Before writing over them, the old bytes that count bytes from here cover.
static void KeepOldBytes(FileType& file, uint16_t count) {
    const off_t end = std::min<off_t>(file.OldSize, file.Written + count);
    if (!file.CanUndo || end <= file.Written) return;
    const size_t from = file.Undo.size();
    file.Undo.resize(static_cast<size_t>(end));
    size_t done = from;
    while (done < file.Undo.size()) {
        const ssize_t n =
            pread(file.Handle, file.Undo.data() + done, file.Undo.size() - done, off_t(done));
        if (n < 0 && KeepWaiting()) continue;
        if (n <= 0) {
            file.CanUndo = false; // a partial copy would restore a mixture
            return;
        }
        done += static_cast<size_t>(n);
    }
}

uint16_t FileBlockWrite(FileType& file, const uint8_t* bytes, uint16_t count) {
    if (file.Way == FileWay::InPlace) KeepOldBytes(file, count);
    if (const int error = WriteAll(file.Handle, bytes, count)) {
        FileDiscard(file);
        return IoResultFromErrno(error, FileStep::Write);
    }
    file.Written += count;
    return 0;
}

// After a rename the directory entry must reach the disk too; a failure here loses nothing
// that the rename has not already made visible, so it is not reported.
static void SyncFolder(int folder) {
    if (fsync(folder) != 0) {
    }
}

// The written replacement takes the name: a name of its own first when it has none, then the
// rename over the old entry.
static int NameReplacement(FileType& file) {
    if (file.Unnamed) {
        int unused = -1;
        if (const int error = NameTemp(file, false, unused)) return error;
    }
    if (renameat(file.Folder, file.Temp.c_str(), file.Folder, file.Name.c_str()) != 0) return errno;
    file.Temp.clear();
    return 0;
}

// 0 or the close's errno. A signal that cuts the close short leaves nothing undone: Linux has
// released the descriptor all the same, and what was written reached the disk at the fsync.
static int CloseHandle(int fd) {
    return close(fd) == 0 || errno == EINTR ? 0 : errno;
}

void FileAbandon(FileType& file) {
    FileDiscard(file);
}

uint16_t FileClose(FileType& file) {
    if (file.Handle < 0) return 0;
    if (file.Way == FileWay::Plain) {
        const int error = CloseHandle(file.Handle);
        file            = FileType{};
        return IoResultFromErrno(error, FileStep::Close);
    }
    int error = fsync(file.Handle) != 0 ? errno : 0;
    // In place, a longer old file is cut to the new bytes only once they are on the disk.
    if (error == 0 && file.Way == FileWay::InPlace && file.OldSize > file.Written &&
        (ftruncate(file.Handle, file.Written) != 0 || fsync(file.Handle) != 0))
        error = errno;
    if (error == 0) {
        // The store has the new bytes before the name takes them.
        if (const uint16_t code = StoreKeep(file)) {
            FileDiscard(file);
            return code;
        }
    }
    if (error == 0 && file.Way == FileWay::Replacing) error = NameReplacement(file);
    if (error != 0) {
        FileDiscard(file);
        return IoResultFromErrno(error, FileStep::Close);
    }
    if (file.Way == FileWay::Replacing) SyncFolder(file.Folder);
    file.Way    = FileWay::Plain; // done: nothing to undo any more
    error       = CloseHandle(file.Handle);
    file.Handle = -1;
    FileDiscard(file);
    return IoResultFromErrno(error, FileStep::Close);
}
