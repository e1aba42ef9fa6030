// help.h -- each command's synopsis and help, and life50-board's usage
#pragma once

#include "tools/board/commandline.h"

#include <cstdio>
#include <string>

Stop PrintCommandHelp(const std::string& command); // its help on stdout; empty when none
void PrintToolUsage(FILE* stream);                 // every command's synopsis and the exit statuses
