// life50-scripted.cpp -- life50-scripted's entry: the program driven by a script, headless
#include "control/mainloop.h"
#include "platform/dos/system.h"
#include "platform/hosts/headless/headless.h"

#include <cstdio>
#include <string>
#include <vector>

// The script path takes no place in the program's command line: argv[0] stays the
// program's name and the arguments after the script follow it.
int main(int argc, char** argv) {
    SystemArguments(argc, argv);
    if (argc < 2) {
        (void)std::fprintf(stderr, "usage: life50-scripted SCRIPT [ARGS...]\n");
        return 2;
    }
    std::string error;
    if (!ScriptLoad(argv[1], error)) {
        (void)std::fprintf(stderr, "life50-scripted: %s\n", error.c_str());
        return 2;
    }
    std::vector<char*> arguments{argv[0]};
    for (int i = 2; i < argc; ++i) arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    return ProgramMain(argc - 1, arguments.data());
}
