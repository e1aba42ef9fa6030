// program_fuzz.cpp -- the whole program in-process, driven by a script made from the fuzz bytes
#include "automaton/board.h"
#include "automaton/boardfile.h"
#include "control/mainloop.h"
#include "fuzz/require.h"
#include "platform/dos/keyboard.h"
#include "platform/hosts/headless/headless.h"
#include "platform/interface/host.h"
#include "platform/surface/graph.h"
#include "pointer/pointer.h"
#include "screen/screen.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

static constexpr uint32_t PassBudget  = 2400; // polls one input may ask for, so no input hangs
static constexpr int Arrow            = 9;    // the keyboard cursor's square, each way
static constexpr int Margin           = 4;    // pixels round the block compared at every poll
static constexpr uint32_t WholeScreen = 32;   // every this many polls the whole screen is compared

// The fuzz bytes read from the front; past the end every read is 0.
struct ByteReader {
    const uint8_t* Data;
    size_t Size;
    size_t At = 0;
    bool Done() const { return At >= Size; }
    uint8_t Byte() { return At < Size ? Data[At++] : 0; }
    uint16_t Word() { return static_cast<uint16_t>(Byte() | Byte() << 8); }
};

// A mouse state given straight to the host at one poll, negative and off-screen included,
// which the script's lines cannot say.
struct Injection {
    uint32_t Poll;
    int16_t X, Y;
    uint16_t Buttons;
};
static std::vector<Injection> Injections;
static size_t NextInjection = 0;

// The five menu buttons by a point inside each; the save button is not there without a file.
//                                     x    y
static const int16_t MenuPoints[5][2] = {
    {500, 30 }, // next generation
    {500, 90 }, // picture
    {500, 150}, // new series
    {500, 210}, // exit
    {500, 270}, // save
};

// The keyboard emulation's keys, with the character each brings.
//                                      scan  char
static const uint8_t EmulationKeys[11][2] = {
    {0x4B, 0  }, // Left
    {0x4D, 0  }, // Right
    {0x48, 0  }, // Up
    {0x50, 0  }, // Down
    {0x47, 0  }, // Home
    {0x49, 0  }, // Page Up
    {0x51, 0  }, // Page Down
    {0x1C, 13 }, // Enter
    {0x39, 32 }, // Space
    {0x01, 27 }, // Esc
    {0x00, 'a'}, // Alt and keypad digits
};

static std::string Line(const char* verb, unsigned a) {
    return std::string(verb) + " " + std::to_string(a) + "\n";
}

static std::string Mouse(unsigned x, unsigned y, unsigned buttons) {
    return "mouse " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(buttons) +
           "\n";
}

// Turns the bytes into script lines until they or the pass budget run out.
static std::string BuildScript(ByteReader& in) {
    // A first pass with nothing held, so that no press is carried over from the last input.
    std::string script = "shift 0\n" + Mouse(0, 0, 0) + "passes 1\n";
    uint32_t passes    = 1;
    auto Passes        = [&](uint32_t n) {
        passes += n;
        script += Line("passes", n);
    };
    while (!in.Done() && passes < PassBudget) {
        switch (in.Byte() % 12) {
        case 0:
            script += Mouse(in.Word() % 640, in.Word() % 480, in.Byte() & 7);
            break;
        case 1:
            script += Mouse(in.Word(), in.Word(), in.Byte() & 7);
            break;
        case 2: {
            const unsigned scan = in.Byte();
            script += "key " + std::to_string(scan) + " " + std::to_string(in.Byte()) + "\n";
            break;
        }
        case 3:
            script += Line("shift", in.Byte());
            break;
        case 4:
            Passes(1 + in.Byte() % 16);
            break;
        case 5:
            script += Line("wait", in.Word());
            break;
        case 6: {
            const int16_t* at = MenuPoints[in.Byte() % 5];
            script += Mouse(at[0], at[1], 1);
            Passes(1 + in.Byte() % 8);
            script += Mouse(at[0], at[1], 0);
            Passes(1);
            break;
        }
        case 7: {
            const uint8_t* key = EmulationKeys[in.Byte() % 11];
            script += "key " + std::to_string(key[0]) + " " + std::to_string(key[1]) + "\n";
            Passes(1);
            break;
        }
        case 8: {
            const uint32_t poll = passes + in.Byte() % 8;
            const int16_t x     = static_cast<int16_t>(in.Word());
            const int16_t y     = static_cast<int16_t>(in.Word());
            Injections.push_back({poll, x, y, static_cast<uint16_t>(in.Byte() & 7)});
            break;
        }
        case 9: // next generation held past the repeat delay
            script += Mouse(500, 30, 1);
            Passes(1 + in.Byte() % 4);
            script += Line("wait", 500 + in.Byte());
            Passes(1 + in.Byte() % 16);
            script += Mouse(500, 30, 0);
            Passes(1);
            break;
        case 10:
            if (in.Byte() < 16) script += "close\n";
            break;
        default: { // a stroke across the field with the left or the right button
            const unsigned buttons = 1 + in.Byte() % 2;
            const unsigned steps   = 1 + in.Byte() % 8;
            for (unsigned i = 0; i < steps; ++i) {
                script += Mouse(10 + in.Byte() * 449u / 256, 10 + in.Byte() * 449u / 256, buttons);
                Passes(1);
            }
            script += Mouse(0, 0, 0);
            break;
        }
        }
    }
    return script;
}

// Everything the modules keep between runs, back to its start-up zero.
static void ResetModules() {
    HeadlessReset(); // a run here is one input
    ProgramReset();
    Injections.clear();
    NextInjection = 0;
}

static void CheckBoardBytes() {
    for (uint8_t byte : Board.Cells) Require(byte <= 1, "a board byte other than 0/1");
}

static bool InBlock(int x, int y, int left, int top, int width, int height) {
    return x >= left && x < left + width && y >= top && y < top + height;
}

// The saved block's size from its head: the 9 x 9 square cut at the screen's edges.
static void BlockSize(int& width, int& height) {
    width  = (CursorBackground[0] | CursorBackground[1] << 8) + 1;
    height = (CursorBackground[2] | CursorBackground[3] << 8) + 1;
}

// Hiding the keyboard cursor puts back exactly the block saved when it was shown and changes
// nothing else; showing it again saves exactly what is there and brings back the very pixels
// of before: nothing drew over the arrow while it was on the screen.
static void CheckCursorBlock(bool wholeScreen) {
    static uint8_t before[ScreenWidth * ScreenHeight];
    const uint8_t* pixels = SurfacePixels();
    const int left = PointerX, top = PointerY;
    int width = 0, height = 0;
    BlockSize(width, height);
    Require(width == std::min(Arrow, ScreenWidth - left), "the block's width is not the square's");
    Require(height == std::min(Arrow, ScreenHeight - top),
            "the block's height is not the square's");
    const int x1 = wholeScreen ? 0 : std::max(0, left - Margin);
    const int y1 = wholeScreen ? 0 : std::max(0, top - Margin);
    const int x2 = wholeScreen ? ScreenWidth - 1 : std::min(ScreenWidth - 1, left + Arrow + Margin);
    const int y2 =
        wholeScreen ? ScreenHeight - 1 : std::min(ScreenHeight - 1, top + Arrow + Margin);
    auto Unchanged = [&](bool blockToo, const char* what) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (blockToo || !InBlock(x, y, left, top, width, height))
                    Require(pixels[y * ScreenWidth + x] == before[y * ScreenWidth + x], what);
    };
    auto SavedIs = [&](const uint8_t* screen, const char* what) {
        const uint8_t* saved = CursorBackground + 4;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Require(screen[(top + y) * ScreenWidth + left + x] == saved[y * width + x], what);
    };

    static uint8_t shown[ScreenWidth * ScreenHeight];
    std::memcpy(shown, pixels, sizeof shown);
    std::memcpy(before, pixels, sizeof before);
    PointerHide();
    Require(!PointerVisible, "the cursor stayed visible");
    SavedIs(pixels, "hiding did not put back the saved block");
    Unchanged(false, "hiding the cursor changed a pixel outside its block");

    std::memcpy(before, pixels, sizeof before);
    PointerShow();
    Require(PointerVisible, "the cursor did not come back");
    SavedIs(before, "showing did not save the pixels under the cursor");
    Unchanged(false, "showing the cursor drew outside its block");
    std::memcpy(before, shown, sizeof before);
    Unchanged(true, "the arrow was drawn over while it was shown");

    std::memcpy(before, pixels, sizeof before);
    PointerShow();
    Unchanged(true, "a second show drew again");
}

// Runs before each poll of the input: the link sends the platform's calls of HostPoll here
// first (fuzz/CMakeLists.txt), so the host needs no hook. The poll about to run is counted.
static void AtEveryPoll() {
    const uint32_t poll = HeadlessPolls() + 1;
    while (NextInjection < Injections.size() && Injections[NextInjection].Poll <= poll) {
        const Injection& i = Injections[NextInjection++];
        HeadlessSetMouse(i.X, i.Y, i.Buttons);
    }
    CheckBoardBytes();
    Require(PointerX >= 0 && PointerX < ScreenWidth, "the pointer is off the screen across");
    Require(PointerY >= 0 && PointerY < ScreenHeight, "the pointer is off the screen down");
    Require(PointerButtons >= 0 && PointerButtons <= 7, "button bits beyond the three buttons");
    Require(LastCol <= 50 && LastRow <= 50, "the readout shows a cell off the field");
    Require(ColText.empty() || ColText.size() == 2, "the readout column is not two characters");
    Require(RowText.empty() || RowText.size() == 4, "the readout row is not ', ' and two");
    if (PointerEmulated) {
        Require(PointerStep == 1 || PointerStep == 8 || PointerStep == 32, "a step not 1, 8, 32");
        if (PointerVisible) CheckCursorBlock(poll % WholeScreen == 0);
    }
}

// HostPoll's C++ symbol, wrapped by the linker: __real_ is the host's own.
extern "C" void __real__Z8HostPollv();
extern "C" void __wrap__Z8HostPollv() {
    AtEveryPoll();
    __real__Z8HostPollv();
}

// The working folder's names before any run; libFuzzer's own reports may join them.
static std::set<std::string> NamesBefore;

static std::set<std::string> FolderNames() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path()))
        names.insert(entry.path().filename().string());
    return names;
}

static bool IsFuzzerReport(const std::string& name) {
    for (const char* report : {"crash-", "leak-", "timeout-", "oom-", "slow-unit-"})
        if (name.rfind(report, 0) == 0) return true;
    return false;
}

static bool NoNewFile() {
    for (const std::string& name : FolderNames())
        if (NamesBefore.count(name) == 0 && !IsFuzzerReport(name)) return false;
    return true;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    NamesBefore = FolderNames();
    Require(std::freopen("/dev/null", "w", stdout) != nullptr, "no /dev/null"); // farewell lines
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetModules();
    ByteReader in{data, size};
    const bool keyboardOnly  = in.Byte() & 1;
    const std::string script = BuildScript(in);
    std::string error;
    Require(ScriptParse(script, error), "the fuzz script was refused");
    HeadlessSetMouseInstalled(!keyboardOnly);

    char program[] = "life50";
    char* argv[]   = {program, nullptr};
    Require(ProgramMain(1, argv) == 0, "a run without a board file ended other than 0");
    CheckBoardBytes();
    Require(NoNewFile(), "a run without a board file made a file");
    return 0;
}
