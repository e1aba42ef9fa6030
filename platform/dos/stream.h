// stream.h -- a file or standard input read as it comes, and standard error's terminal
#pragma once

#include <cstddef>

// What the tools read besides whole files (posix/stream.cpp, win32/stream.cpp). The calls
// give 0 or errno's code: EINTR only when SIGINT or SIGTERM ended the wait (SignalArrived),
// EISDIR for a folder (POSIX opens it and the read says so, Windows does not open it).
struct StreamType {
    int Handle = -1;    // the open descriptor, -1 while closed
    bool Own   = false; // opened by StreamOpen, so closed by StreamClose
};

int StreamOpen(StreamType& stream, const char* name); // "-" is standard input, left open
int StreamRead(StreamType& stream, char* bytes, size_t count,
               size_t& got);          // up to count bytes; got is 0 at the end
void StreamClose(StreamType& stream); // what StreamOpen opened; closing a closed one does nothing

bool StandardErrorIsTerminal(); // standard error goes to a terminal, not a file or a pipe
int StandardErrorWidth();       // that terminal's width in characters; 0 when it does not say
