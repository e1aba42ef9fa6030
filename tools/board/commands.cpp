// commands.cpp -- life50-board's entry: the command picked from the command line
#include "tools/board/commands.h"
#include "platform/dos/shown.h"

#include "platform/dos/system.h"
#include "tools/board/commandline.h"
#include "tools/board/help.h"

#include <cstdio>
#include <string>

// `help COMMAND`: that command's help; a command there is not is a wrong command line.
static int HelpOn(const ArgList& args) {
    if (args.size() == 1 && PrintCommandHelp(args[0])) return FinishOutput();
    const std::string reason = args.size() > 1 ? "unexpected operand '" + Shown(args[1]) + "'"
                                               : "unknown command '" + Shown(args[0]) + "'";
    (void)std::fprintf(stderr, "%s help: %s\n", ToolName, reason.c_str());
    PrintToolUsage(stderr);
    return ExitUsage;
}

int ToolMain(int argc, char** argv) {
    if (argc < 2) {
        PrintToolUsage(stderr);
        return ExitUsage;
    }
    std::string command = argv[1];
    ArgList args(argv + 2, argv + argc);
    // Signals as the program takes them: a file-size limit fails a write instead of killing
    // us midway, and an interrupt is noticed between generations, never inside a write.
    PlatformStart(nullptr);
    if (command == "help" && !args.empty()) return HelpOn(args);
    if (command == "--help" || command == "-h" || command == "help") {
        PrintToolUsage(stdout);
        return FinishOutput();
    }
    if (command == "--version") {
        std::printf("%s %s\n", ToolName, LIFE50_VERSION);
        return FinishOutput();
    }
    if (command == "show") return CommandShow(args);
    if (command == "new") return CommandNew(args);
    if (command == "import") return CommandImport(args);
    if (command == "export") return CommandExport(args);
    if (command == "run") return CommandRun(args);
    if (command == "fate") return CommandFate(args);
    if (command == "png") return CommandPng(args);
    if (command == "icon") return CommandIcon(args);
    if (command == "gif") return CommandGif(args);
    if (command == "thumbnail") return CommandThumbnail(args);
    if (command == "census") return CommandCensus(args);
    (void)std::fprintf(stderr, "%s: unknown command '%s'\n", ToolName, Shown(command).c_str());
    PrintToolUsage(stderr);
    return ExitUsage;
}
