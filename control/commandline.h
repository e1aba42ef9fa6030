// commandline.h -- what the command line asks for
#pragma once

enum class CommandAction { Run, Help, Version, Refuse };

struct CommandLine {
    CommandAction Action;
    const char* Argument; // Run: the board file named, whole, or nullptr for none;
                          // Refuse: the unknown option
    bool Desktop = false; // Run: started by the desktop; without a file, on the kept board
};

// --help, -h, --version, -- NAME, --desktop [NAME], or NAME; any other word starting with '-'
// (but "-") is refused.
CommandLine ParseCommandLine(int argc, char** argv);
// Help, version or refusal, answered without running: the exit status (0; 1 when standard
// output failed, with a message on standard error; 2 for an unknown option).
int AnswerCommandLine(const CommandLine& command);
