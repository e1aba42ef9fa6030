// boardfile.cpp -- the board file: loaded at start, saved on request, written back at the end
#include "automaton/boardfile.h"

#include "automaton/board.h"
#include "automaton/boardformat.h"
#include "platform/dos/console.h"
#include "platform/dos/files.h"
#include "platform/dos/shown.h"
#include "platform/dos/system.h"

#include <string>
#include <vector>

// The steps that can fail, each with the location its run-time error report names.
enum class IoStep {
    LoadOpen,
    LoadRead,
    LoadClose,
    SaveCreate,
    SaveWrite,
    SaveClose,
    BackCreate,
    BackWrite,
    BackClose,
    LineWrite
};

// step                  segment  offset
static const struct {
    IoStep Step;
    uint16_t Segment;
    uint16_t Offset;
} IoLocations[] = {
    {IoStep::LoadOpen,   0x0000, 0x0010},
    {IoStep::LoadRead,   0x0000, 0x0020},
    {IoStep::LoadClose,  0x0000, 0x0030},
    {IoStep::SaveCreate, 0x0000, 0x0110},
    {IoStep::SaveWrite,  0x0000, 0x0120},
    {IoStep::SaveClose,  0x0000, 0x0130},
    {IoStep::BackCreate, 0x0000, 0x0210},
    {IoStep::BackWrite,  0x0000, 0x0220},
    {IoStep::BackClose,  0x0000, 0x0230},
    {IoStep::LineWrite,  0x0000, 0x0410},
};

bool SavedThisRun = false;

static FileType BoardFile;        // open only inside one of the operations below
static std::string BoardFileName; // the argument, whole: a cut name would be another file
static uint16_t LastResult = 0;   // the code of the last file operation
static IoStep LastStep     = IoStep::LoadOpen; // which step that was
static bool Abandoned      = false; // a signal ended a step that waited: nothing more is written
static bool LongFile       = false; // the file loaded was longer than a board, and not kept yet
static bool KeepFailed     = false; // the last failure was the copy of that file beside it

// Each variable above as it starts; a new one goes in both places.
void BoardFileReset() {
    SavedThisRun = false;
    BoardFile    = {};
    BoardFileName.clear();
    LastResult = 0;
    LastStep   = IoStep::LoadOpen;
    Abandoned  = false;
    LongFile   = false;
    KeepFailed = false;
}

// False when SIGINT or SIGTERM ended the step: the run then ends as the signal ends it
// elsewhere, and the board file is left alone.
static bool Checked(IoStep step, uint16_t result) {
    if (result == IoInterrupted) {
        FileClose(BoardFile);
        Abandoned = true;
        return false;
    }
    LastStep   = step;
    LastResult = result;
    StopOnIoError();
    return true;
}

// The name in a line of ours, and in a command the user may type.
static std::string Named(const std::string& name) {
    return Shown(name, ShownNameMost);
}

// Double quotes serve the POSIX shells, cmd and PowerShell alike; a name they would change
// gets the POSIX shell's single quotes.
static std::string Quoted(const std::string& name) {
    if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                               "._/-+,=:") == std::string::npos)
        return Named(name);
    if (name.find_first_of("\"$`!\\") == std::string::npos) return Named('"' + name + '"');
    std::string quoted = "'";
    for (const char c : name) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return Named(quoted + "'");
}

// Text a person wrote, as a pattern is: no byte of a board's 0 and 1, some letter or sign.
static bool LooksLikeText(const std::vector<uint8_t>& bytes) {
    bool sign = false;
    for (const uint8_t b : bytes) {
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') return false;
        sign = sign || b > 0x20;
    }
    return sign;
}

// A file shorter than a board: a pattern, most likely, which the tool makes a board of.
static std::string ShortFileHint(const std::string& name) {
    const FileFacts facts = FileFactsOf(name.c_str());
    FileType file;
    if (facts.Kind != FileKind::Regular || facts.Length >= BoardFileSize ||
        FileOpenReadOnly(file, name.c_str()) != 0)
        return Named(name) + " ended before the 2704 bytes of a board";
    std::vector<uint8_t> bytes(facts.Length);
    const bool read = facts.Length == 0 ||
                      FileBlockRead(file, bytes.data(), static_cast<uint16_t>(facts.Length)) == 0;
    (void)FileClose(file);
    if (read && LooksLikeText(bytes)) {
        const size_t dot  = name.rfind('.');
        const size_t base = name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1;
        std::string board = (dot == std::string::npos || dot <= base ? name : name.substr(0, dot));
        board += board + ".l50" == name ? "-board.l50" : ".l50";
        return Named(name) + " is a pattern, not a board: life50-board import " + Quoted(name) +
               " " + Quoted(board) + " makes a board of it";
    }
    return Named(name) + " holds " + std::to_string(facts.Length) +
           " bytes; a board file holds 2704";
}

// What the user can do about a failure on the board file: a plain line naming it.
static std::string Hint() {
    const std::string& name = BoardFileName;
    const FileFacts facts   = FileFactsOf(name.c_str());
    if (KeepFailed)
        return Named(name + "~") + " could not be written, so " + Named(name) +
               ", longer than a board, was not cut to one";
    switch (LastResult) {
    case IoFileNotFound:
        return Named(name) + " went away before it could be opened";
    case IoPathNotFound:
        return "the folder of " + Named(name) + " does not exist";
    case IoTooManyFiles:
        return Named(name) + ": too many files are open";
    case IoAccessDenied:
        if (facts.Kind == FileKind::Folder) return Named(name) + " is a folder, not a board file";
        if (facts.ReadOnly)
            return Named(name) + " is read-only, and life50 writes its board file back";
        return Named(name) + ": no permission for the file or its folder";
    case IoReadPastEnd:
        return ShortFileHint(name);
    case IoDiskFull:
        return Named(name) + ": the disk is full, or a file-size limit was reached";
    case IoWriteProtect:
        return Named(name) + " is on a read-only disk";
    default:
        return Named(name) + ": the device reported an error";
    }
}

void StopOnIoError() {
    if (LastResult == 0) return;
    uint16_t segment = 0, offset = 0;
    for (const auto& row : IoLocations) {
        if (row.Step == LastStep) {
            segment = row.Segment;
            offset  = row.Offset;
        }
    }
    // The farewell's write has a cause of its own, which its report says.
    const std::string hint = LastStep == IoStep::LineWrite ? "" : "life50: " + Hint() + "\n";
    RunTimeError(LastResult, segment, offset, hint.c_str());
}

void NoteOutputWrite(uint16_t result) {
    LastStep = IoStep::LineWrite;
    // A signal that ended the line's wait on a full pipe left it unwritten: a failed write like
    // any other, under a code a report can name.
    LastResult = result == IoInterrupted ? IoDeviceFault : result;
}

void LoadBoardFile() {
    BoardFileName = ParamStr(1);
    Abandoned     = false;
    if (!FindFirst(BoardFileName.c_str())) return; // absent: the board keeps its zeroes
    if (!Checked(IoStep::LoadOpen, FileOpen(BoardFile, BoardFileName.c_str()))) return;
    // One block read of the first 2704 bytes; anything after them is never looked at.
    uint8_t bytes[BoardFileSize];
    if (!Checked(IoStep::LoadRead, FileBlockRead(BoardFile, bytes, BoardFileSize))) return;
    BoardFromFileBytes(bytes, Board);
    BackupBoard = Board;
    if (!Checked(IoStep::LoadClose, FileClose(BoardFile))) return;
    const FileFacts facts = FileFactsOf(BoardFileName.c_str());
    LongFile              = facts.Kind == FileKind::Regular && facts.Length > BoardFileSize;
}

// A file longer than a board is cut to one by the first write: before it, its whole content
// goes beside it as NAME~, said once. A failure stops the write at its create.
static bool KeepLongFile(IoStep create) {
    LongFile              = false;
    const FileFacts facts = FileFactsOf(BoardFileName.c_str());
    if (facts.Kind != FileKind::Regular || facts.Length <= BoardFileSize) return true;
    const std::string kept = BoardFileName + "~";
    const uint16_t code    = CopyWholeFile(BoardFileName.c_str(), kept.c_str());
    if (code == 0) {
        const std::string line = "life50: " + Named(BoardFileName) +
                                 " is longer than a board; its whole content is kept in " +
                                 Named(kept) + "\n";
        WriteStandardError(line.c_str());
    }
    KeepFailed = code != 0 && code != IoInterrupted;
    return Checked(create, code);
}

// The board's bytes to the file by one create, one block write and the close, which replaces
// the old file atomically; false when a signal ended a step that waited.
static bool WriteBoardFile(const BoardType& board, IoStep create, IoStep write, IoStep close) {
    if (Abandoned) return false;
    if (LongFile && !KeepLongFile(create)) return false;
    uint8_t bytes[BoardFileSize];
    BoardToFileBytes(board, bytes);
    if (!Checked(create, FileCreate(BoardFile, BoardFileName.c_str()))) return false;
    if (!Checked(write, FileBlockWrite(BoardFile, bytes, BoardFileSize))) return false;
    return Checked(close, FileClose(BoardFile));
}

void SaveBoardFile() {
    if (!WriteBoardFile(Board, IoStep::SaveCreate, IoStep::SaveWrite, IoStep::SaveClose)) return;
    SavedThisRun = true;
    Beep();
}

void WriteBackBackup() {
    // The replacement only takes the name at the close, so the close is a checked step too.
    WriteBoardFile(BackupBoard, IoStep::BackCreate, IoStep::BackWrite, IoStep::BackClose);
}

void Beep() {
    Sound(2000);
    Delay(10);
    Sound(4000);
    Delay(10);
    NoSound();
}
