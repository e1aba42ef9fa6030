// files.h -- DOS-style file services: the existence test, open, create, block read and write
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One file variable. Closed until FileOpen or FileCreate succeeds; closed again by FileClose or
// by a failed write, which also throws away a replacement that was being written.
struct FileType {
    int Handle     = -1;    // the open descriptor, -1 while closed
    bool Replacing = false; // writing a new file that FileClose renames over Target
    std::string Target;     // the name a replacement goes to (links followed)
    std::string Temp;       // the new file's name while replacing
};

// Which kind of step a result code is for: a missing name is "file not found" only on open.
enum class FileStep { Open, Create, Read, Write, Close };

// Result codes of the file operations; 0 is success.
constexpr uint16_t IoFileNotFound = 2;   // open: the name does not exist
constexpr uint16_t IoPathNotFound = 3;   // a directory on the path does not exist
constexpr uint16_t IoTooManyFiles = 4;   // no descriptor is free
constexpr uint16_t IoAccessDenied = 5;   // read-only file, directory, no permission
constexpr uint16_t IoReadPastEnd  = 100; // the file ended before the bytes asked for
constexpr uint16_t IoDiskFull     = 101; // no room, quota or file-size limit reached
constexpr uint16_t IoWriteProtect = 150; // read-only file system
constexpr uint16_t IoNotReady     = 152; // no such device behind the name
constexpr uint16_t IoDeviceFault  = 162; // an I/O error or anything else

uint16_t IoResultFromErrno(int error, FileStep step); // the result code for a failed call

bool FindFirst(const char* name); // the existence test: the name can be looked up (a stat)

// Opens an existing file for reading and writing, at its start. A file with no write bit for
// anyone is read-only for every user, root included: 5.
uint16_t FileOpen(FileType& file, const char* name);
// Opens an existing file for reading only, for tools that look and do not change.
uint16_t FileOpenReadOnly(FileType& file, const char* name);
// Opens the name for writing from empty. A regular file (or none yet) is replaced atomically:
// the bytes go to a new file in the same directory that FileClose renames over the name; a
// read-only file (as for FileOpen) still fails with 5. A device or pipe is written in place; links
// are followed.
uint16_t FileCreate(FileType& file, const char* name);
// Reads exactly count bytes as one block; 100 when the file ends first.
uint16_t FileBlockRead(FileType& file, uint8_t* bytes, uint16_t count);
// Writes count bytes as one block; on failure the file is closed and a replacement removed.
uint16_t FileBlockWrite(FileType& file, const uint8_t* bytes, uint16_t count);
// Closes the file; a replacement is flushed to disk and renamed over the name (or removed when
// that fails). Closing a closed file does nothing and succeeds.
uint16_t FileClose(FileType& file);

// The whole of bytes to the name by FileCreate, FileBlockWrite (blocks of at most 65535 bytes)
// and FileClose, as a board is written: 0, or the code of the step that failed.
uint16_t WriteWholeFile(const char* name, const std::vector<uint8_t>& bytes);
