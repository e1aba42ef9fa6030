// keptboard.cpp -- the board kept for the desktop's start: the last used in the data folder
#include "control/keptboard.h"

#include "platform/dos/datafolder.h"

#include <filesystem>
#include <system_error>

constexpr const char* FirstBoard = "board.l50";

// The program's names are UTF-8 everywhere; Windows' std::filesystem would read a narrow name
// in the user's code page instead (a user folder of Polish letters would not be found).
#ifdef _WIN32
static std::filesystem::path PathOf(const std::string& name) {
    return std::u8string(name.begin(), name.end());
}

static std::string NameOf(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}
#else
static std::filesystem::path PathOf(const std::string& name) {
    return name;
}

static std::string NameOf(const std::filesystem::path& path) {
    return path.string();
}
#endif

std::string KeptBoardIn(const std::string& folder) {
    std::string chosen = FirstBoard;
    std::filesystem::file_time_type newest{};
    bool found = false;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(PathOf(folder), error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = NameOf(entry->path().filename());
        std::error_code itemError;
        if (name.size() <= 4 || !name.ends_with(".l50") || !entry->is_regular_file(itemError))
            continue;
        const auto written = entry->last_write_time(itemError);
        if (itemError) continue;
        // The same time for two: the first by name, whatever order the folder lists them in.
        if (!found || written > newest || (written == newest && name < chosen)) {
            chosen = name;
            newest = written;
            found  = true;
        }
    }
    return folder + chosen;
}

std::string KeptBoard(std::string& reason) {
    const std::string folder = UserDataFolder(reason);
    return folder.empty() ? "" : KeptBoardIn(folder);
}
