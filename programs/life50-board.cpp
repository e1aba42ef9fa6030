// life50-board.cpp -- life50-board's entry: the board-file tool on the headless surface
#include "platform/dos/system.h"
#include "tools/board/commands.h"

int main(int argc, char** argv) {
    SystemArguments(argc, argv);
    return ToolMain(argc, argv);
}
