// life50.cpp -- life50's entry: the program in a window
#include "control/mainloop.h"

int main(int argc, char** argv) {
    return ProgramMain(argc, argv);
}
