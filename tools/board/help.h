// help.h -- each command's synopsis and help, and life50-board's usage
#pragma once

#include <cstdio>
#include <string>

constexpr const char* ToolName = "life50-board"; // the name messages and the usage begin with

bool PrintCommandHelp(const std::string& command); // its help on stdout; false when none
void PrintToolUsage(FILE* stream);                 // every command's synopsis and the exit statuses
