// life50-web.cpp -- life50's entry in the browser: storage and page options, then the program
#include "automaton/board.h"
#include "automaton/boardformat.h"
#include "control/mainloop.h"
#include "platform/hosts/web/web_host.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>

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

int main(int argc, char** argv) {
    WebStorageOpen();
    if (WebMouseWanted() == 0) setenv("LIFE50_MOUSE", "none", 1);
    const int status = ProgramMain(argc, argv);
    std::fflush(stdout);
    std::exit(status); // the page learns the status from its exit handler
}
