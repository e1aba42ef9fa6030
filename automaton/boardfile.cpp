// boardfile.cpp -- the board file: loaded at start, saved on request, written back at the end
#include "automaton/boardfile.h"

#include "automaton/board.h"
#include "automaton/boardformat.h"
#include "platform/dos/console.h"
#include "platform/dos/files.h"
#include "platform/dos/system.h"

#include <string>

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

// Each variable above as it starts; a new one goes in both places.
void BoardFileReset() {
    SavedThisRun = false;
    BoardFile    = {};
    BoardFileName.clear();
    LastResult = 0;
    LastStep   = IoStep::LoadOpen;
    Abandoned  = false;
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

void StopOnIoError() {
    if (LastResult == 0) return;
    uint16_t segment = 0, offset = 0;
    for (const auto& row : IoLocations) {
        if (row.Step == LastStep) {
            segment = row.Segment;
            offset  = row.Offset;
        }
    }
    RunTimeError(LastResult, segment, offset);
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
    Checked(IoStep::LoadClose, FileClose(BoardFile));
}

// The board's bytes to the file by one create, one block write and the close, which replaces
// the old file atomically; false when a signal ended a step that waited.
static bool WriteBoardFile(const BoardType& board, IoStep create, IoStep write, IoStep close) {
    if (Abandoned) return false;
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
