// stream.cpp -- reading as bytes come, and standard error's console, over Win32
#include "platform/dos/stream.h"

#include "platform/dos/win32/wide.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstring>

// The bytes as they are, never text mode's, and the name as Windows' wide calls take it. A
// folder does not open here: it is said to be one, as a read of it says on POSIX.
int StreamOpen(StreamType& stream, const char* name) {
    StreamClose(stream);
    if (std::strcmp(name, "-") == 0) {
        _setmode(0, _O_BINARY);
        stream.Handle = 0;
        return 0;
    }
    const std::wstring wide = WideFromUtf8(name);
    const int handle        = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (handle < 0) {
        const int error        = errno;
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        if (error == EACCES && attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return EISDIR;
        return error;
    }
    stream.Handle = handle;
    stream.Own    = true;
    return 0;
}

int StreamRead(StreamType& stream, char* bytes, size_t count, size_t& got) {
    got = 0;
    const int n =
        _read(stream.Handle, bytes, count > INT_MAX ? INT_MAX : static_cast<unsigned>(count));
    if (n < 0) return errno;
    got = static_cast<size_t>(n);
    return 0;
}

void StreamClose(StreamType& stream) {
    if (stream.Own) (void)_close(stream.Handle);
    stream = StreamType{};
}

// A console, not a file or a pipe (the C library's isatty says yes to any device).
bool StandardErrorIsTerminal() {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

int StandardErrorWidth() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info)) return 0;
    return info.srWindow.Right - info.srWindow.Left + 1;
}
