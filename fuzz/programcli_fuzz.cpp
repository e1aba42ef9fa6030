// programcli_fuzz.cpp -- life50's command line, the whole program run on it in a folder of its own
#include "control/commandline.h"
#include "control/mainloop.h"
#include "fuzz/require.h"
#include "platform/hosts/headless/headless.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

static const char* const Words[] = {"--help", "-h",      "--version", "--", "-", "a.l50",
                                    "b.l50",  "--a.l50", "-x",        "",   " ", "--desktop"};

static std::filesystem::path Work; // the folder every input runs in

static std::set<std::string> Names() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Work))
        names.insert(entry.path().filename().string());
    return names;
}

// A word from the list, or bytes of the input; none names a path outside the folder.
static std::string TakeWord(const uint8_t*& data, const uint8_t* end) {
    const uint8_t pick = *data++;
    if (pick < 4 * std::size(Words)) return Words[pick % std::size(Words)];
    std::string word;
    while (data < end && *data != 0) {
        const char ch = static_cast<char>(*data++);
        if (ch != '/') word += ch;
    }
    if (data < end) data++;
    return word;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Work = PrivateFolder("programcli-");
    // A start as the desktop's keeps its board in the work folder, not the user's.
    Require(setenv("XDG_DATA_HOME", (Work / "data").c_str(), 1) == 0, "no XDG_DATA_HOME");
    Require(std::freopen("/dev/null", "w", stdout) != nullptr, "no /dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::filesystem::remove_all(Work);
    std::filesystem::create_directories(Work);
    Require(chdir(Work.c_str()) == 0, "cannot enter the work folder");
    std::ofstream("a.l50", std::ios::binary) << std::string(2704, '\1');
    const std::set<std::string> before = Names();

    std::vector<std::string> words = {"life50"};
    const uint8_t* end             = data + size;
    while (data < end && words.size() < 6) words.push_back(TakeWord(data, end));
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    const CommandLine command = ParseCommandLine(argc, argv.data());
    bool named                = command.Argument == nullptr;
    for (int i = 1; i < argc; i++) named = named || command.Argument == argv[i];
    Require(named, "the argument is not one of the words");

    if (command.Action != CommandAction::Run) {
        Require(AnswerCommandLine(command) == (command.Action == CommandAction::Refuse ? 2 : 0),
                "an answer without a run ended with another status");
        Require(Names() == before, "an answer without a run changed the folder");
        return 0;
    }
    // A run ends its process (a runtime error ends it at once), so it runs in a child.
    const pid_t child = fork();
    Require(child >= 0, "no fork");
    if (child == 0) {
        HeadlessReset();
        ProgramReset();
        std::string error;
        if (!ScriptParse("passes 2\nclose\n", error)) _exit(120);
        _exit(ProgramMain(argc, argv.data()));
    }
    int status = 0;
    pid_t ended;
    do ended = waitpid(child, &status, 0); // the fuzzer's own timer interrupts the wait
    while (ended < 0 && errno == EINTR);
    Require(ended == child && WIFEXITED(status), "the run did not end by itself");
    const std::set<int> statuses = {0, 2, 3, 4, 5, 100, 101, 150, 152, 162};
    Require(statuses.count(WEXITSTATUS(status)) == 1, "a run ended with an unknown status");
    // The new file of a save is gone once the run ends; the board may have any name.
    const auto isNewFile = [](const std::string& name) {
        return name.starts_with(".life50-") && name.ends_with(".new");
    };
    for (const std::string& name : Names())
        Require(before.count(name) == 1 ||
                    (command.Argument != nullptr && name == command.Argument) || !isNewFile(name),
                "a new file was left beside its name");
    // A desktop start's board is kept in the data folder; its save leaves nothing there either.
    std::error_code error;
    for (std::filesystem::directory_iterator entry(Work / "data" / "life50", error), end;
         !error && entry != end; entry.increment(error))
        Require(!isNewFile(entry->path().filename().string()),
                "a new file was left beside the kept board");
    return 0;
}
