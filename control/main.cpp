// main.cpp -- life50's entry: the program with the window
#include "control/mainloop.h"

int main(int argc, char** argv) {
    return ProgramMain(argc, argv);
}
