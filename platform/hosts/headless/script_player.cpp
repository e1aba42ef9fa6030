// script_player.cpp -- life50-scripted's script, played into the headless host's input
#include "platform/dos/console.h"
#include "platform/hosts/headless/headless.h"
#include "platform/hosts/headless/player.h"
#include "platform/hosts/headless/script_parse.h"
#include "platform/interface/host.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static std::vector<ScriptAction> Actions; // the loaded script
static size_t NextAction   = 0;           // the first line not yet taken
static bool ScriptLoaded   = false;       // without a script, input comes from the hooks
static uint32_t PassesLeft = 0;           // polls still owed to the last `passes`

// A failed shot ends the run: the test that asked for it cannot go on without it.
static void TakeShot(const ScriptAction& action) {
    std::string error;
    if (HeadlessWriteShot(action.File.c_str(), error)) return;
    (void)std::fprintf(stderr, "life50-scripted: line %d: %s\n", action.Line, error.c_str());
    std::exit(2);
}

static void RunAction(const ScriptAction& action) {
    switch (action.Kind) {
    case ScriptActionKind::Mouse:
        // The script's coordinates are at most 0xFFFF, so they fit an int.
        HeadlessSetMouse(static_cast<int>(action.Value[0]), static_cast<int>(action.Value[1]),
                         static_cast<uint16_t>(action.Value[2]));
        break;
    case ScriptActionKind::Key:
        KeyboardPush(
            KeyCode{static_cast<uint8_t>(action.Value[0]), static_cast<uint8_t>(action.Value[1])});
        break;
    case ScriptActionKind::Shift:
        HeadlessSetShift(static_cast<uint8_t>(action.Value[0]));
        break;
    case ScriptActionKind::Wait:
        HeadlessAddTime(action.Value[0]);
        break;
    case ScriptActionKind::Shot:
        TakeShot(action);
        break;
    case ScriptActionKind::Close:
        HeadlessRequestClose();
        break;
    case ScriptActionKind::Passes:
        break; // handled by the poll that reaches it
    }
}

static bool ScriptEnded() {
    return NextAction >= Actions.size();
}

// A new script replaces the old one's lines only: the clock, the input state and the
// counters go on, and the run has a mouse unless LIFE50_MOUSE says otherwise.
static void InstallScript(std::vector<ScriptAction>&& actions) {
    Actions      = std::move(actions);
    NextAction   = 0;
    PassesLeft   = 0;
    ScriptLoaded = true;
    HeadlessSetMouseInstalled(true);
}

bool ScriptParse(const std::string& text, std::string& error) {
    std::vector<ScriptAction> actions;
    if (!ParseScript(text, actions, error)) return false;
    InstallScript(std::move(actions));
    return true;
}

bool ScriptLoad(const char* path, std::string& error) {
    FILE* file = std::fopen(path, "rb");
    if (!file) {
        error = std::string("cannot read ") + path + ": " + std::strerror(errno);
        return false;
    }
    std::string text;
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
    // A folder opens and fails at its read: not an empty script.
    const int readError = std::ferror(file) ? errno : 0;
    (void)std::fclose(file);
    if (readError != 0) {
        error = std::string("cannot read ") + path + ": " + std::strerror(readError);
        return false;
    }
    if (!ScriptParse(text, error)) {
        error = std::string(path) + ": " + error;
        return false;
    }
    return true;
}

void PlayerReset() {
    Actions.clear();
    NextAction   = 0;
    ScriptLoaded = false;
    PassesLeft   = 0;
}

// Takes lines up to a `passes` (this poll is its first) or the end of the script; a poll
// that finds nothing left ends the run with a close request.
void PlayerPoll() {
    if (!ScriptLoaded) return;
    if (PassesLeft > 0) {
        --PassesLeft;
        return;
    }
    if (ScriptEnded()) {
        HeadlessRequestClose();
        return;
    }
    while (!ScriptEnded()) {
        const ScriptAction& action = Actions[NextAction++];
        if (action.Kind == ScriptActionKind::Passes) {
            PassesLeft = action.Value[0] - 1;
            return;
        }
        RunAction(action);
        if (action.Kind == ScriptActionKind::Close) return;
    }
}

// The program polls no more while it waits, so owed passes lapse and `passes` lines are
// passed over; a script that ends without the key ends the run.
void PlayerWaitKey() {
    if (!ScriptLoaded) return;
    PassesLeft = 0;
    while (KeyboardCount() == 0 && !CloseRequested()) {
        if (ScriptEnded()) {
            HeadlessRequestClose();
            return;
        }
        RunAction(Actions[NextAction++]);
    }
}
