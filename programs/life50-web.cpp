// life50-web.cpp -- life50's entry in the browser: storage and page options, then the program
#include "automaton/board.h"
#include "automaton/boardformat.h"
#include "control/mainloop.h"
#include "platform/hosts/web/web_host.h"
#include "tools/board/pattern.h"
#include "tools/board/patterntext.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The page reads ?board=NAME into the command line and ?mouse=none into this.
EM_JS(int, WebMouseWanted, (), { return Module.life50Host.noMouse ? 0 : 1; });

// What the page shows around the screen: the counters, and the board for a link, in the board
// file's order as a save would write it.
extern "C" {
EMSCRIPTEN_KEEPALIVE uint32_t Life50Generations() {
    return GenerationsRun;
}
EMSCRIPTEN_KEEPALIVE int Life50Population() {
    return FieldPopulation(Board);
}
EMSCRIPTEN_KEEPALIVE const uint8_t* Life50BoardBytes() {
    static uint8_t bytes[BoardFileSize];
    BoardToFileBytes(Board, bytes);
    return bytes;
}
}

// A pattern brought to the page becomes a board as life50-board import makes a new one: the
// same readers, placed where import places it on an empty board.
static std::string Brought;             // the pattern's text, handed over by the page
static uint8_t Imported[BoardFileSize]; // the board made of it
static std::string Refusal;             // why it was refused

static bool ImportBrought() {
    PatternType pattern;
    PatternError error;
    TextLines lines(Brought);
    if (!ReadPatternLines(lines, pattern, error, nullptr)) {
        Refusal = "line " + std::to_string(error.Line) + ": " + error.Reason;
        return false;
    }
    if (LiveCells(pattern) == 0) {
        Refusal = "no live cells";
        return false;
    }
    BoardType board{};
    int col = 0, row = 0;
    DefaultCorner(pattern, col, row);
    PlacePattern(pattern, col, row, board);
    BoardToFileBytes(board, Imported);
    return true;
}

extern "C" {
EMSCRIPTEN_KEEPALIVE char* Life50PatternRoom(uint32_t size) {
    Brought.assign(size, '\0');
    return Brought.data();
}
// The board, or null with the reason in Life50PatternRefusal.
EMSCRIPTEN_KEEPALIVE const uint8_t* Life50ImportPattern() {
    return ImportBrought() ? Imported : nullptr;
}
EMSCRIPTEN_KEEPALIVE const char* Life50PatternRefusal() {
    return Refusal.c_str();
}
}

// A kept board's field as life50-board export writes it, for the boards list.
static uint8_t Exported[BoardFileSize]; // the board file, handed over by the page
static std::string ExportedRle;

extern "C" {
EMSCRIPTEN_KEEPALIVE uint8_t* Life50ExportRoom() {
    return Exported;
}
EMSCRIPTEN_KEEPALIVE const char* Life50ExportRle() {
    BoardType board{};
    BoardFromFileBytes(Exported, board);
    ExportedRle = ExportRle(board);
    return ExportedRle.c_str();
}
}

int main(int argc, char** argv) {
    WebStorageOpen();
    if (WebMouseWanted() == 0) setenv("LIFE50_MOUSE", "none", 1);
    const int status = ProgramMain(argc, argv);
    (void)std::fflush(stdout);
    std::exit(status); // the page learns the status from its exit handler
}
