// life50.cpp -- life50's entry: the program in a window
#include "control/mainloop.h"
#include "platform/dos/system.h"

int main(int argc, char** argv) {
    SystemArguments(argc, argv);
    return ProgramMain(argc, argv);
}
