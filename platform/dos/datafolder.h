// datafolder.h -- the folder where a user's boards are kept, as the system names it
#pragma once

#include <string>

// The folder the program keeps a user's boards in, made if missing (mode 0700), its name ending
// in a separator; "" and the reason when there is none. Each system has its own (posix/, win32/).
std::string UserDataFolder(std::string& reason);
// POSIX's choice, the freedesktop one, from $XDG_DATA_HOME and $HOME (nullptr when unset):
// dataHome/life50/ when it is an absolute path, else home/.local/share/life50/ when that is;
// "" for neither.
std::string XdgDataFolder(const char* dataHome, const char* home);
