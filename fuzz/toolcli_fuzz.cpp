// toolcli_fuzz.cpp -- life50-board's command lines, run in a folder of their own
#include "fuzz/require.h"
#include "tools/board/commands.h"

#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

static const char* const Words[] = {
    "show",    "new",    "import",    "export", "run",    "fate",     "png",       "gif",
    "icon",    "help",   "--force",   "--at",   "--crop", "--format", "--picture", "--scale",
    "--delay", "--size", "--pattern", "--max",  "--help", "--",       "-",         "a.l50",
    "b.l50",   "g.rle",  "g.rle.gz",  "p.png",  "a.gif",  "rle",      "cells",     "life106",
    "1",       "3",      "25,25",     "0,0",    "2",      "16",
};

static std::filesystem::path Work; // the folder every input runs in

// The folder as each input finds it: a board, a glider as RLE and packed, nothing else.
static void FreshFolder() {
    std::filesystem::remove_all(Work);
    std::filesystem::create_directories(Work);
    Require(chdir(Work.c_str()) == 0, "cannot enter the work folder");
    std::ofstream("a.l50", std::ios::binary) << std::string(2704, '\0');
    std::ofstream("g.rle") << "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n";
    const std::string glider = "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n";
    gzFile packed            = gzopen("g.rle.gz", "wb");
    Require(packed != nullptr, "cannot pack the glider");
    gzwrite(packed, glider.data(), static_cast<unsigned>(glider.size()));
    gzclose(packed);
}

// A word from the list, or bytes of the input; no word names a path outside the folder, and
// no number is so large that a run would last.
static std::string TakeWord(const uint8_t*& data, const uint8_t* end) {
    const uint8_t pick = *data++;
    if (pick < 2 * std::size(Words)) return Words[pick % std::size(Words)];
    std::string word;
    int digits = 0;
    while (data < end && *data != 0) {
        const char ch = static_cast<char>(*data++);
        digits        = ch >= '0' && ch <= '9' ? digits + 1 : 0;
        if (ch != '/' && digits <= 4) word += ch;
    }
    if (data < end) data++;
    return word;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Work = PrivateFolder("toolcli-");
    Require(std::freopen("/dev/null", "w", stdout) != nullptr, "no /dev/null");
    Require(std::freopen("/dev/null", "r", stdin) != nullptr, "no /dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FreshFolder();
    std::vector<std::string> words = {"life50-board"};
    const uint8_t* end             = data + size;
    while (data < end && words.size() < 12) words.push_back(TakeWord(data, end));
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int status = ToolMain(static_cast<int>(words.size()), argv.data());
    Require(status == 0 || status == 1 || status == 2, "an exit status other than 0, 1, 2");
    // The new file of a save is gone once the command ends; an output may have any name.
    for (const auto& entry : std::filesystem::directory_iterator(Work)) {
        const std::string name = entry.path().filename().string();
        bool named             = false;
        for (const std::string& word : words) named = named || word == name;
        Require(named || name.rfind(".life50-", 0) != 0 || !name.ends_with(".new"),
                "a new file was left beside its name");
    }
    // A refused command writes nothing: the board is as the folder began with it.
    if (status != 0) {
        std::ifstream board("a.l50", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(board)), {});
        Require(bytes == std::string(2704, '\0'), "a refused command changed the board");
    }
    return 0;
}
