// boardfile_fuzz.cpp -- any bytes as a board file: read, written back, stepped a few generations
#include "automaton/board.h"
#include "automaton/boardformat.h"
#include "fuzz/require.h"
#include "platform/dos/files.h"
#include "tests/support/plainrule.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Sends a fuzz input through the disk and back: it is written to a file, read as a board, compared
// with the direct byte conversion, then saved and read again. Inputs of at least BoardFileSize
// bytes are also stepped on the global Board against PlainGenerations; shorter ones must be
// refused and end there. LLVMFuzzerInitialize sets the three paths once, before the first input,
// and later inputs reuse the same two file names.
static std::string Folder;     // a private folder for this process's files
static std::string InputPath;  // the fuzz bytes as a file
static std::string OutputPath; // the board written back

// rmdir takes only an empty folder, so the two files go first.
static void RemoveFolder() {
    unlink(InputPath.c_str());
    unlink(OutputPath.c_str());
    rmdir(Folder.c_str());
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // mkdtemp overwrites the X's in place, so the template is a writable array, not a pointer to a
    // literal.
    char name[] = "/tmp/life50-fuzz-XXXXXX";
    Require(mkdtemp(name) != nullptr, "no temporary folder");
    Folder     = name;
    InputPath  = Folder + "/in.l50";
    OutputPath = Folder + "/out.l50";
    std::atexit(RemoveFolder);
    return 0;
}

static void WriteInput(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(InputPath.c_str(), "wb");
    Require(file != nullptr, "cannot create the input file");
    Require(size == 0 || std::fwrite(data, 1, size, file) == size, "cannot write the input file");
    // fclose flushes what fwrite buffered, so a full disk may show only here.
    Require(std::fclose(file) == 0, "cannot close the input file");
}

static long FileLength(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return -1;
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::fclose(file);
    return length;
}

// Passes of the main loop against the rule worked out plainly on the file's bytes, apart from
// the program's code (the tests' own reference).
static void CheckGenerations(const uint8_t* file, int count) {
    std::vector<uint8_t> expected(file, file + BoardFileSize);
    BoardFromFileBytes(file, Board);
    for (int i = 0; i < count; ++i) {
        RefreshWrapBorder();
        NextGeneration();
        expected = PlainGenerations(expected, 1);
        // Columns and rows 2 to 51 are the field; the ring is left out, as its corners keep
        // whatever byte the input put there.
        for (int c = 2; c <= 51; ++c)
            for (int r = 2; r <= 51; ++r) Require(Board(c, r) <= 1, "a field byte other than 0/1");
        uint8_t actual[BoardFileSize];
        BoardToFileBytes(Board, actual);
        Require(std::memcmp(actual, expected.data(), sizeof actual) == 0, "generation differs");
    }
    // The corners are compared with the original bytes, so they must survive all count
    // generations: (52, 1) is byte 51, (1, 52) is byte 2652.
    for (int c : {1, 52})
        for (int r : {1, 52})
            Require(Board(c, r) == file[52 * (r - 1) + (c - 1)], "a corner byte changed");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInput(data, size);

    BoardType read;
    std::memset(read.Cells, 0xA5, sizeof read.Cells);
    const uint16_t code = ReadBoardPath(InputPath.c_str(), read);
    if (size < static_cast<size_t>(BoardFileSize)) {
        Require(code == IoReadPastEnd, "a short file is not code 100");
        for (uint8_t byte : read.Cells) Require(byte == 0xA5, "a failed read changed the board");
        return 0;
    }
    Require(code == 0, "a whole file failed to read");

    BoardType direct;
    BoardFromFileBytes(data, direct);
    Require(std::memcmp(read.Cells, direct.Cells, sizeof read.Cells) == 0,
            "the path read and the byte read differ");
    uint8_t back[BoardFileSize];
    BoardToFileBytes(read, back);
    Require(std::memcmp(back, data, sizeof back) == 0, "bytes to board to bytes changed them");
    // The round trip above would also pass if both conversions swapped rows and columns; this pins
    // each cell to its offset, so (1, 2) is byte 52.
    for (int r = 1; r <= 52; ++r)
        for (int c = 1; c <= 52; ++c)
            Require(read(c, r) == data[52 * (r - 1) + (c - 1)], "a byte is not at its cell");

    Require(WriteBoardPath(OutputPath.c_str(), read) == 0, "the write failed");
    Require(FileLength(OutputPath) == BoardFileSize, "the written file is not 2704 bytes");
    BoardType again;
    Require(ReadBoardPath(OutputPath.c_str(), again) == 0, "the written file failed to read");
    Require(std::memcmp(again.Cells, read.Cells, sizeof read.Cells) == 0,
            "the round trip changed the board");

    // The bytes past the board choose how many generations to check.
    const int generations =
        size > static_cast<size_t>(BoardFileSize) ? 1 + data[BoardFileSize] % 4 : 2;
    // A 2705-byte input ending in 7 gives 1 + 7 % 4 = 4 generations; one of exactly 2704 has no
    // such byte and gets 2.
    CheckGenerations(data, generations);
    return 0;
}
