// datafolder.cpp -- POSIX's data folder: $XDG_DATA_HOME/life50/, each missing level made
#include "platform/dos/datafolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

// XDG's base directories ignore a relative setting, as it would move with the working
// folder.
static bool Absolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

std::string XdgDataFolder(const char* dataHome, const char* home) {
    const auto trimmed = [](std::string path) {
        while (!path.empty() && path.back() == '/') path.pop_back();
        return path;
    };
    if (Absolute(dataHome)) return trimmed(dataHome) + "/life50/";
    if (Absolute(home)) return trimmed(home) + "/.local/share/life50/";
    return "";
}

// Each level of the path made in turn, as mkdir -p does; the folders made are the user's alone.
static bool MakeFolders(const std::string& path, std::string& reason) {
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        const std::string level = path.substr(0, at);
        if (mkdir(level.c_str(), 0700) == 0 || errno == EEXIST) continue;
        reason = level + ": " + std::strerror(errno);
        return false;
    }
    struct stat info;
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
    reason = path + ": not a folder";
    return false;
}

std::string UserDataFolder(std::string& reason) {
    const std::string folder = XdgDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (folder.empty()) {
        reason = "neither XDG_DATA_HOME nor HOME is an absolute path";
        return "";
    }
    return MakeFolders(folder, reason) ? folder : "";
}
