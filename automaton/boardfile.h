// boardfile.h -- the board file: loaded at start, saved on request, written back at the end
#pragma once

#include <cstdint>

extern bool SavedThisRun; // a save completed during this run

void BoardFileReset();  // no file named, nothing saved or failed, as a new process starts
void LoadBoardFile();   // binds the name to ParamStr(1); reads the file into Board when it exists
void SaveBoardFile();   // writes Board to the file, sets SavedThisRun, beeps
void WriteBackBackup(); // writes BackupBoard to the file (at shutdown, when nothing was saved)
void Beep();            // 2000 Hz then 4000 Hz, 10 ms each
void StopOnIoError();   // after each file operation: returns on success, else reports and exits
void NoteOutputWrite(uint16_t result); // a line's write to standard output, for StopOnIoError
