// files.h -- DOS-style file services: the existence test, open, create, block read and write
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// How a file variable that is open writes: as opened, by a replacement, or over the old bytes.
enum class FileWay { Plain, Replacing, InPlace };

// One file variable. Closed until FileOpen or FileCreate succeeds; closed again by FileClose or
// by a failed write, which also throws away a replacement or puts the old bytes back.
struct FileType {
    int Handle  = -1;             // the open descriptor, -1 while closed
    FileWay Way = FileWay::Plain; // how a write reaches the name
    int Folder  = -1;             // replacing: the folder the kernel found the name in
    std::string Name;             // replacing: the entry in Folder that the new file takes
    bool Unnamed = false;         // replacing: the new file has no name until the close
    std::string Temp;             // replacing: the new file's name in Folder once it has one
    bool Created  = false;        // replacing: the name was made empty for it; a failure removes it
    off_t OldSize = 0;            // in place: the old file's length
    off_t Written = 0;            // in place: the bytes written so far from the start
    bool CanUndo  = false;        // in place: the old bytes can be read back to restore them
    std::vector<uint8_t> Undo;    // in place: the old bytes written over so far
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
// Not a DOS code: SIGINT or SIGTERM ended a call that waited (a pipe with no other end);
// nothing was written, and the caller ends as a signal ends it elsewhere.
constexpr uint16_t IoInterrupted = 0xFFFF;

uint16_t IoResultFromErrno(int error, FileStep step); // the result code for a failed call

bool FindFirst(const char* name); // the existence test: the name can be looked up (a stat)

// What a name is, as the existence test finds it (links followed).
enum class FileKind { None, Regular, Folder, Other };
struct FileFacts {
    FileKind Kind   = FileKind::None;
    uint64_t Length = 0;     // a regular file's length in bytes
    bool ReadOnly   = false; // the read-only attribute (no write bit for anyone)
};
FileFacts FileFactsOf(const char* name);

// Opens an existing file for reading and writing, at its start. A file with no write bit for
// anyone is read-only for every user, root included: 5.
uint16_t FileOpen(FileType& file, const char* name);
// Opens an existing file for reading only, for tools that look and do not change.
uint16_t FileOpenReadOnly(FileType& file, const char* name);
// Opens the name for writing from empty; the kernel follows links as its open does, and where
// it refuses, so does this (5). A regular file (or none yet) is replaced atomically: the bytes
// go to a new file in the file's folder, nameless until FileClose renames it over the name.
// Where a replacement would change the owner, break a hard link or cannot be made in the
// folder, the file is written in place instead: over the old bytes, never cut first. A
// read-only file (as for FileOpen) still fails with 5; a device or pipe is written as it is.
uint16_t FileCreate(FileType& file, const char* name);
// Reads exactly count bytes as one block; 100 when the file ends first.
uint16_t FileBlockRead(FileType& file, uint8_t* bytes, uint16_t count);
// Writes count bytes as one block; on failure the file is closed and the old file left whole.
uint16_t FileBlockWrite(FileType& file, const uint8_t* bytes, uint16_t count);
// Closes the file; what was written is flushed to disk, then a replacement is renamed over the
// name and a file written in place is cut to the bytes written. A failure leaves the old file
// whole. Closing a closed file does nothing and succeeds.
uint16_t FileClose(FileType& file);

// Closes the file without finishing it: a replacement is thrown away, bytes written in place
// are put back. Abandoning a closed file does nothing.
void FileAbandon(FileType& file);

// Gives the file that FileCreate opened the permissions of source (open for reading) where it
// is a new file: on POSIX its permission bits and extended attributes, or the owner's alone
// where those cannot be copied; a file written in place keeps its own. 0 or the result code.
uint16_t FileLike(FileType& file, const FileType& source);

// The whole of bytes to the name by FileCreate, FileBlockWrite (blocks of at most 65535 bytes)
// and FileClose, as a board is written: 0, or the code of the step that failed.
uint16_t WriteWholeFile(const char* name, const std::vector<uint8_t>& bytes);

// The whole of the regular file from, as it is now, to the name to (replacing what is there),
// made like from (FileLike): 0, or the code of the step that failed.
uint16_t CopyWholeFile(const char* from, const char* to);

// The name a save's new file takes beside its target: .life50-PID-N.new.
std::string TempFileName(long pid, unsigned counter);
// The PID in a name TempFileName makes, or 0 for any other name.
long TempFileOwner(const char* entry);
