// main.cpp -- life50-board's entry: board files shown, made, filled, exported, run and drawn
#include "tools/board/commands.h"

int main(int argc, char** argv) {
    return ToolMain(argc, argv);
}
