// fresh.h -- the modules' state as a new process has it, for tests, benchmarks and fuzz runs
#pragma once

#include "automaton/board.h"
#include "automaton/boardfile.h"
#include "control/mainloop.h"
#include "platform/dos/system.h"
#include "platform/hosts/headless/headless.h"
#include "platform/surface/graph.h"
#include "pointer/pointer.h"
#include "screen/screen.h"

#include <cstring>

// The program sets its modules up once a process; a test, a benchmark or a fuzz input that
// starts again must first put back what the last one left. Each reset reaches only the
// modules it names, so a binary links only those it uses.

// The pointer's variables all zero, as before PointerInit; the arrow's block, which the
// program takes once, given back.
inline void FreshPointer() {
    PointerX = PointerY = PointerButtons = XScale = PointerStep = 0;
    PointerVisible = PointerEmulated = KeyPending = false;
    delete[] CursorBackground;
    CursorBackground = nullptr;
}

// The position readout before its first draw.
inline void FreshReadout() {
    LastCol = LastRow = 0;
    ColText.clear();
    RowText.clear();
}

// The editing screen as the program's start-up opens it, on an empty board: the command-line
// argument (nullptr for none), the headless host with or without a mouse, the surface with
// its whole viewport, the pointer started.
inline void StartScreen(bool mouseInstalled, const char* argument) {
    PlatformStart(argument);
    HeadlessReset();
    HeadlessSetMouseInstalled(mouseInstalled);
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
    FreshPointer();
    PointerInit();
    FreshReadout();
    std::memset(Board.Cells, 0, sizeof Board.Cells);
}

// Everything a whole run changes, before ProgramMain runs again in the same process.
inline void FreshProgram() {
    HeadlessReset();
    FreshPointer();
    FreshReadout();
    PassButtons   = 0;
    ProbeColour   = 0;
    ExitRequested = false;
    SavedThisRun  = false;
    std::memset(Board.Cells, 0, sizeof Board.Cells);
    std::memset(OldBoard.Cells, 0, sizeof OldBoard.Cells);
    std::memset(BackupBoard.Cells, 0, sizeof BackupBoard.Cells);
}
