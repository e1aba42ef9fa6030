// boardformat.cpp -- the board file's byte order and whole-file reads and writes
#include "automaton/boardformat.h"

#include "platform/dos/files.h"

// The file goes row after row while the board is stored column after column, so both
// directions walk the rows outside and the columns inside.
void BoardToFileBytes(const BoardType& board, uint8_t* bytes) {
    for (int r = 1; r <= BoardSize; ++r) {
        for (int c = 1; c <= BoardSize; ++c) bytes[BoardSize * (r - 1) + (c - 1)] = board(c, r);
    }
}

void BoardFromFileBytes(const uint8_t* bytes, BoardType& board) {
    for (int r = 1; r <= BoardSize; ++r) {
        for (int c = 1; c <= BoardSize; ++c) board(c, r) = bytes[BoardSize * (r - 1) + (c - 1)];
    }
}

// The program's block read and close, without the existence test (a missing file is code 2
// here) and opened for reading only, so that a read-only board can be looked at. The board is
// left alone unless the read succeeds.
uint16_t ReadBoardPath(const char* path, BoardType& board) {
    FileType file;
    uint8_t bytes[BoardFileSize];
    if (const uint16_t code = FileOpenReadOnly(file, path)) return code;
    if (const uint16_t code = FileBlockRead(file, bytes, BoardFileSize)) {
        FileClose(file);
        return code;
    }
    BoardFromFileBytes(bytes, board);
    return FileClose(file);
}

// The same create, block write and close as the program's save.
uint16_t WriteBoardPath(const char* path, const BoardType& board) {
    FileType file;
    uint8_t bytes[BoardFileSize];
    BoardToFileBytes(board, bytes);
    if (const uint16_t code = FileCreate(file, path)) return code;
    if (const uint16_t code = FileBlockWrite(file, bytes, BoardFileSize)) return code;
    return FileClose(file);
}

// Reasons for the codes, in the words a tool's message would use.
// code            reason
static const struct {
    uint16_t Code;
    const char* Text;
} IoErrorTexts[] = {
    {0,              "no error"                 },
    {IoFileNotFound, "file not found"           },
    {IoPathNotFound, "path not found"           },
    {IoTooManyFiles, "too many open files"      },
    {IoAccessDenied, "access denied"            },
    {IoReadPastEnd,  "file shorter than a board"},
    {IoDiskFull,     "disk full"                },
    {IoWriteProtect, "disk is write-protected"  },
    {IoNotReady,     "device not ready"         },
    {IoDeviceFault,  "device error"             },
};

const char* IoErrorText(uint16_t code) {
    for (const auto& row : IoErrorTexts) {
        if (row.Code == code) return row.Text;
    }
    return code > 150 ? "device error" : "unknown error";
}
