// drawing.cpp -- the surface started as life50 starts with a board file named
#include "tools/board/drawing.h"

#include "automaton/board.h"
#include "automaton/boardformat.h"
#include "platform/dos/system.h"
#include "platform/surface/graph.h"
#include "pointer/pointer.h"
#include "screen/screen.h"

#include <cstdlib>

// As life50 starts with FILE named: the save button is drawn, the mouse driver answers, so
// no cursor is drawn into the surface, and no poll has placed the pointer yet. The shell's
// LIFE50_MOUSE is not the picture's business.
static void StartDrawing(const std::string& file) {
#ifdef _WIN32
    _putenv("LIFE50_MOUSE=");
#else
    unsetenv("LIFE50_MOUSE");
#endif
    PlatformStart(file.c_str());
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    PointerInit();
}

uint16_t StartDrawingBoard(const std::string& file) {
    BoardType board{};
    if (uint16_t code = ReadBoardPath(file.c_str(), board)) return code;
    StartDrawing(file);
    Board = board;
    return 0;
}

void StartDrawingOn(const BoardType& board) {
    StartDrawing("census.l50");
    Board = board;
}

void DrawView(bool picture) {
    if (picture)
        DrawPicture();
    else
        RedrawScreen();
}
