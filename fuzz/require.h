// require.h -- what the fuzz targets share: a broken invariant ends the run, a private folder
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// Ends the run with what broke, so that libFuzzer keeps the input as a finding.
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// A folder of this process's own under the temporary folder, removed again at exit.
inline std::filesystem::path PrivateFolder(const char* prefix) {
    static std::filesystem::path folder;
    folder = std::filesystem::temp_directory_path() / (prefix + std::to_string(getpid()));
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    });
    return folder;
}
