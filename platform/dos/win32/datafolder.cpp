// datafolder.cpp -- Windows keeps no boards yet: a start from its menu runs without a file
#include "platform/dos/datafolder.h"

std::string UserDataFolder(std::string& reason) {
    reason = "no folder for kept boards on this system";
    return "";
}
