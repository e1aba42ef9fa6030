// files.cpp -- DOS-style file services over Win32, with atomic replacement of regular files
#include "platform/dos/files.h"

#include "platform/dos/win32/errors.h"
#include "platform/dos/win32/wide.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>

// The numbers the error table is written with are Windows' own.
static_assert(Win32Error::FileNotFound == ERROR_FILE_NOT_FOUND);
static_assert(Win32Error::PathNotFound == ERROR_PATH_NOT_FOUND);
static_assert(Win32Error::TooManyOpenFiles == ERROR_TOO_MANY_OPEN_FILES);
static_assert(Win32Error::AccessDenied == ERROR_ACCESS_DENIED);
static_assert(Win32Error::InvalidDrive == ERROR_INVALID_DRIVE);
static_assert(Win32Error::WriteProtect == ERROR_WRITE_PROTECT);
static_assert(Win32Error::BadUnit == ERROR_BAD_UNIT);
static_assert(Win32Error::NotReady == ERROR_NOT_READY);
static_assert(Win32Error::SharingViolation == ERROR_SHARING_VIOLATION);
static_assert(Win32Error::LockViolation == ERROR_LOCK_VIOLATION);
static_assert(Win32Error::HandleDiskFull == ERROR_HANDLE_DISK_FULL);
static_assert(Win32Error::DiskFull == ERROR_DISK_FULL);
static_assert(Win32Error::InvalidName == ERROR_INVALID_NAME);
static_assert(Win32Error::BadPathname == ERROR_BAD_PATHNAME);
static_assert(Win32Error::FilenameTooLong == ERROR_FILENAME_EXCED_RANGE);
static_assert(Win32Error::Directory == ERROR_DIRECTORY);

constexpr int MaxTempTries  = 100; // names taken by others before giving up
static unsigned TempCounter = 0;   // keeps the new files of one process apart

static uint16_t IoResultFromError(DWORD error, FileStep step) {
    return IoResultFromWin32Error(error, step);
}

static HANDLE HandleOf(const FileType& file) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(file.Handle));
}

// The Win32 handle kept as a C library descriptor, so the file variable holds an int as on
// other systems; closing the descriptor closes the handle.
static bool Adopt(FileType& file, HANDLE handle) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return false;
    }
    file.Handle = fd;
    return true;
}

// Closes the file and removes a replacement in progress; the old file stays as it was.
static void RestoreOldBytes(const FileType& file);

static void FileDiscard(FileType& file) {
    if (file.Way == FileWay::InPlace && file.Handle >= 0) RestoreOldBytes(file);
    if (file.Handle >= 0) _close(file.Handle);
    if (file.Way == FileWay::Replacing) DeleteFileW(WideFromUtf8(file.Temp).c_str());
    if (file.Created) DeleteFileW(WideFromUtf8(file.Name).c_str());
    file = FileType{};
}

bool FindFirst(const char* name) {
    return GetFileAttributesW(WideFromUtf8(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

FileFacts FileFactsOf(const char* name) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(WideFromUtf8(name).c_str(), GetFileExInfoStandard, &data)) return {};
    FileFacts facts;
    const DWORD attributes = data.dwFileAttributes;
    facts.Kind             = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Folder
                             : (attributes & FILE_ATTRIBUTE_DEVICE) != 0  ? FileKind::Other
                                                                          : FileKind::Regular;
    if (facts.Kind == FileKind::Regular)
        facts.Length = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    facts.ReadOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    return facts;
}

// A new file takes the folder's inherited permissions, as every file made there does.
uint16_t FileLike(FileType&, const FileType&) {
    return 0;
}

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

static HANDLE OpenHandle(const std::string& name, DWORD access, DWORD disposition) {
    return CreateFileW(WideFromUtf8(name).c_str(), access, ShareAll, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The read-only attribute holds for every user, whatever the file system would let through.
static bool ReadOnlyAttribute(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileInformationByHandle(handle, &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
}

static uint16_t OpenExisting(FileType& file, const char* name, DWORD access) {
    FileDiscard(file);
    const HANDLE handle = OpenHandle(name, access, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) return IoResultFromError(GetLastError(), FileStep::Open);
    if ((access & GENERIC_WRITE) != 0 && ReadOnlyAttribute(handle)) {
        CloseHandle(handle);
        return IoAccessDenied;
    }
    return Adopt(file, handle) ? 0 : IoTooManyFiles;
}

uint16_t FileOpen(FileType& file, const char* name) {
    return OpenExisting(file, name, GENERIC_READ | GENERIC_WRITE);
}

uint16_t FileOpenReadOnly(FileType& file, const char* name) {
    return OpenExisting(file, name, GENERIC_READ);
}

static std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\:");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The process no longer runs: its ID names none, or one that has ended. One we may not look
// at (another user's) runs.
static bool ProcessEnded(DWORD pid) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code        = 0;
    const bool exited = GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
    CloseHandle(process);
    return exited;
}

// Removed unless some handle may still write it: an open that lets no writer share the file
// fails while one has it, and the removal comes with this handle's close. A link that took the
// name meanwhile is removed as itself, never what it leads to.
static void RemoveUnwritten(const std::wstring& path) {
    const HANDLE handle = CreateFileW(
        path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
}

// New files that killed saves left in the folder (plain files only): those of processes that
// no longer run and that nobody has open for writing. Windows has no cheap word on a file's
// owner; the share check stands in, keeping a file that a live writer holds, even another
// machine's on a shared folder.
static void RemoveStrays(const std::string& folder) {
    WIN32_FIND_DATAW found;
    const HANDLE search =
        FindFirstFileExW(WideFromUtf8(folder + ".life50-*.new").c_str(), FindExInfoBasic, &found,
                         FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const long pid           = TempFileOwner(Utf8FromWide(found.cFileName).c_str());
        constexpr DWORD NotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
        if (pid == 0 || DWORD(pid) == GetCurrentProcessId()) continue;
        if ((found.dwFileAttributes & NotAFile) != 0) continue;
        if (ProcessEnded(DWORD(pid))) RemoveUnwritten(WideFromUtf8(folder) + found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// A new file beside the target, under a name nobody uses; the strays of killed saves go first.
static DWORD CreateTemp(const std::string& target, std::string& temp, HANDLE& handle) {
    const std::string folder = DirectoryOf(target);
    RemoveStrays(folder);
    for (int attempt = 0; attempt < MaxTempTries; ++attempt) {
        temp   = folder + TempFileName(long(GetCurrentProcessId()), TempCounter++);
        handle = OpenHandle(temp, GENERIC_WRITE, CREATE_NEW);
        if (handle != INVALID_HANDLE_VALUE) return ERROR_SUCCESS;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return error;
    }
    return ERROR_FILE_EXISTS;
}

// A device, or a file in a folder that takes no new files: written where it is. A file is
// never cut first (FileClose cuts it to the bytes written), and a handle that can read its old
// bytes back too keeps them, so that a failed write can restore them.
static uint16_t CreateInPlace(FileType& file, HANDLE handle, const std::string& target) {
    if (GetFileType(handle) == FILE_TYPE_DISK) {
        file.Way          = FileWay::InPlace;
        const HANDLE both = ReOpenFile(handle, GENERIC_READ | GENERIC_WRITE, ShareAll, 0);
        LARGE_INTEGER size{};
        if (both != INVALID_HANDLE_VALUE && GetFileSizeEx(both, &size) &&
            size.QuadPart <= INT32_MAX) {
            CloseHandle(handle);
            handle       = both;
            file.CanUndo = true;
            file.OldSize = static_cast<off_t>(size.QuadPart);
        } else if (both != INVALID_HANDLE_VALUE) {
            CloseHandle(both);
        }
    }
    if (!Adopt(file, handle)) {
        file = FileType{};
        return IoTooManyFiles;
    }
    file.Name = target;
    return 0;
}

// The name the open file has with every link on its way followed: a replacement goes there,
// so that a link stays a link. The name as given when the system cannot say.
static std::string FinalName(HANDLE handle, const std::string& name) {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(handle, path.data(), DWORD(path.size()), 0);
    if (length >= path.size()) {
        path.resize(length);
        length = GetFinalPathNameByHandleW(handle, path.data(), DWORD(path.size()), 0);
    }
    if (length == 0 || length >= path.size()) return name;
    path.resize(length);
    return Utf8FromWide(path);
}

// More than one name for the file: a replacement would take only this one from the others.
static bool HardLinked(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileInformationByHandle(handle, &info) && info.nNumberOfLinks > 1;
}

// The folder holds the name, yet nothing opens through it: a link to nothing. A name that is
// not there at all is "not found" to the listing as to the open.
static bool LinkToNothing(const std::string& name) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(WideFromUtf8(name).c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        FindClose(search);
        return true;
    }
    const DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

// A name nobody has yet: the bytes go to a new file beside it, which takes the name at the
// close, so the name never shows a board that is not whole.
static uint16_t StartNew(FileType& file, const std::string& name) {
    std::string temp;
    HANDLE handle     = INVALID_HANDLE_VALUE;
    const DWORD error = CreateTemp(name, temp, handle);
    if (error != ERROR_SUCCESS) return IoResultFromError(error, FileStep::Create);
    file.Way  = FileWay::Replacing;
    file.Name = name;
    file.Temp = temp;
    if (!Adopt(file, handle)) {
        FileDiscard(file);
        return IoTooManyFiles;
    }
    return 0;
}

// The new file beside the target; where the folder takes none, the old file is written in place.
static uint16_t StartReplacement(FileType& file, HANDLE old, const std::string& target, bool made) {
    std::string temp;
    HANDLE handle     = INVALID_HANDLE_VALUE;
    const DWORD error = CreateTemp(target, temp, handle);
    if (error == ERROR_ACCESS_DENIED && !made) return CreateInPlace(file, old, target);
    CloseHandle(old);
    if (error != ERROR_SUCCESS) {
        if (made) DeleteFileW(WideFromUtf8(target).c_str());
        return IoResultFromError(error, FileStep::Create);
    }
    file.Way     = FileWay::Replacing;
    file.Name    = target;
    file.Temp    = temp;
    file.Created = made;
    if (!Adopt(file, handle)) {
        FileDiscard(file);
        return IoTooManyFiles;
    }
    return 0;
}

uint16_t FileCreate(FileType& file, const char* name) {
    FileDiscard(file);
    HANDLE old = OpenHandle(name, GENERIC_WRITE, OPEN_EXISTING);
    bool made  = false;
    if (old == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) return IoResultFromError(error, FileStep::Create);
        if (!LinkToNothing(name)) return StartNew(file, name);
        // The link's target made empty through it (an exclusive create would stop at the
        // link), then replaced as any file; a failed save removes it again.
        old = OpenHandle(name, GENERIC_WRITE, OPEN_ALWAYS);
        if (old == INVALID_HANDLE_VALUE) return IoResultFromError(GetLastError(), FileStep::Create);
        made = GetLastError() != ERROR_ALREADY_EXISTS;
    }
    // The old file must be writable by us, or the move would get round its read-only mark.
    if (ReadOnlyAttribute(old)) {
        CloseHandle(old);
        return IoAccessDenied;
    }
    if (GetFileType(old) != FILE_TYPE_DISK || HardLinked(old))
        return CreateInPlace(file, old, name);
    return StartReplacement(file, old, FinalName(old, name), made);
}

uint16_t FileBlockRead(FileType& file, uint8_t* bytes, uint16_t count) {
    // One block; a pipe may hand it over in pieces, so keep reading until it is whole.
    DWORD done = 0;
    while (done < count) {
        DWORD got = 0;
        if (!ReadFile(HandleOf(file), bytes + done, count - done, &got, nullptr)) {
            const DWORD error = GetLastError();
            if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return IoReadPastEnd;
            return IoResultFromError(error, FileStep::Read);
        }
        if (got == 0) return IoReadPastEnd;
        done += got;
    }
    return 0;
}

static bool MoveTo(HANDLE handle, off_t offset) {
    LARGE_INTEGER at;
    at.QuadPart = offset;
    return SetFilePointerEx(handle, at, nullptr, FILE_BEGIN) != 0;
}

// Before writing over them, the old bytes that count bytes from here cover; false when the
// file cannot be put back where the new bytes go.
static bool KeepOldBytes(FileType& file, uint16_t count) {
    const off_t end = std::min<off_t>(file.OldSize, file.Written + count);
    if (!file.CanUndo || end <= file.Written) return true;
    const size_t from = file.Undo.size();
    const auto want   = static_cast<DWORD>(end - static_cast<off_t>(from));
    file.Undo.resize(static_cast<size_t>(end));
    DWORD got = 0;
    if (!ReadFile(HandleOf(file), file.Undo.data() + from, want, &got, nullptr) || got != want)
        file.CanUndo = false; // a partial copy would restore a mixture
    // The read moved the file's position: back to where the new bytes go.
    return MoveTo(HandleOf(file), file.Written);
}

// The old bytes back over the new ones and the old length again, flushed: a failed write in
// place leaves the file as it was.
static void RestoreOldBytes(const FileType& file) {
    const HANDLE handle = HandleOf(file);
    if (!file.CanUndo || !MoveTo(handle, 0)) return;
    DWORD put         = 0;
    const auto length = static_cast<DWORD>(file.Undo.size());
    if (length > 0 &&
        (!WriteFile(handle, file.Undo.data(), length, &put, nullptr) || put != length))
        return;
    if (MoveTo(handle, file.OldSize)) SetEndOfFile(handle);
    FlushFileBuffers(handle);
}

uint16_t FileBlockWrite(FileType& file, const uint8_t* bytes, uint16_t count) {
    if (file.Way == FileWay::InPlace && !KeepOldBytes(file, count)) {
        const DWORD error = GetLastError();
        FileDiscard(file);
        return error != ERROR_SUCCESS ? IoResultFromError(error, FileStep::Write) : IoDeviceFault;
    }
    DWORD done = 0;
    while (done < count) {
        DWORD put          = 0;
        const bool written = WriteFile(HandleOf(file), bytes + done, count - done, &put, nullptr);
        if (!written || put == 0) {
            // A write that stores nothing without an error is a full disk as well.
            const uint16_t code =
                written ? IoDiskFull : IoResultFromError(GetLastError(), FileStep::Write);
            FileDiscard(file);
            return code;
        }
        done += put;
    }
    file.Written += count;
    return 0;
}

// Flushed, then cut where the writing stopped and flushed again: the old file's tail goes only
// once the new bytes are on the disk, and the cut reaches the disk too. A failure puts the old
// bytes back, as a failed write does.
static uint16_t CloseInPlace(FileType& file) {
    const HANDLE handle = HandleOf(file);
    DWORD error         = ERROR_SUCCESS;
    if (!FlushFileBuffers(handle) || !SetEndOfFile(handle) || !FlushFileBuffers(handle))
        error = GetLastError();
    if (error != ERROR_SUCCESS) {
        FileDiscard(file);
        return IoResultFromError(error, FileStep::Close);
    }
    const bool closed = _close(file.Handle) == 0;
    file              = FileType{};
    return closed ? 0 : IoDeviceFault;
}

void FileAbandon(FileType& file) {
    FileDiscard(file);
}

uint16_t FileClose(FileType& file) {
    if (file.Handle < 0) return 0;
    if (file.Way == FileWay::InPlace) return CloseInPlace(file);
    if (file.Way == FileWay::Plain) {
        const bool closed = _close(file.Handle) == 0;
        file              = FileType{};
        return closed ? 0 : IoDeviceFault;
    }
    // Flushed first, then moved over the old name with the move itself written through: the
    // name shows the old file or the new one, whole, whenever the power goes.
    DWORD error = ERROR_SUCCESS;
    if (!FlushFileBuffers(HandleOf(file))) error = GetLastError();
    if (_close(file.Handle) != 0 && error == ERROR_SUCCESS) error = ERROR_WRITE_FAULT;
    file.Handle          = -1;
    constexpr DWORD Move = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    if (error == ERROR_SUCCESS &&
        !MoveFileExW(WideFromUtf8(file.Temp).c_str(), WideFromUtf8(file.Name).c_str(), Move))
        error = GetLastError();
    if (error != ERROR_SUCCESS) {
        FileDiscard(file);
        return IoResultFromError(error, FileStep::Close);
    }
    file = FileType{};
    return 0;
}
