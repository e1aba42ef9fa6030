// life50-web.cpp -- life50's entry in the browser: storage and page options, then the program
#include "control/mainloop.h"
#include "platform/hosts/web/web_host.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>

// The page reads ?board=NAME into the command line and ?mouse=none into this.
EM_JS(int, WebMouseWanted, (), { return Module.life50Host.noMouse ? 0 : 1; });

int main(int argc, char** argv) {
    WebStorageOpen();
    if (WebMouseWanted() == 0) setenv("LIFE50_MOUSE", "none", 1);
    const int status = ProgramMain(argc, argv);
    std::fflush(stdout);
    std::exit(status); // the page learns the status from its exit handler
}
