// commandline.h -- what the command line asks for
#pragma once

enum class CommandAction { Run, Help, Version };

struct CommandLine {
    CommandAction Action;
    const char* Argument; // the board file named, whole; nullptr for none
};

CommandLine ParseCommandLine(int argc, char** argv); // --help, -h, --version, -- NAME, or NAME
void PrintUsage();                                   // the short usage on standard output
