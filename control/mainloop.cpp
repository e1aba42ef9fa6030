// mainloop.cpp -- start-up, the polling loop that turns pointer input into actions, shutdown
#include "control/mainloop.h"

#include "automaton/board.h"
#include "automaton/boardfile.h"
#include "control/commandline.h"
#include "control/keptboard.h"
#include "platform/dos/console.h"
#include "platform/dos/mouse.h"
#include "platform/dos/shown.h"
#include "platform/dos/system.h"
#include "platform/surface/graph.h"
#include "pointer/pointer.h"
#include "screen/layout.h"
#include "screen/screen.h"

#include <cstdio>
#include <string>

// A mouse press on the next-generation button gives one generation; held this long, they
// follow one another.
static constexpr uint32_t HoldRepeatMs = 500;

uint8_t PassButtons                   = 0;
uint8_t ProbeColour                   = 0;
bool ExitRequested                    = false;
static bool NextGenerationHeld        = false;
static uint32_t NextGenerationPressMs = 0;

// The loop's variables above as they start, then every module's that a run changes. The
// surface, the mouse driver and the command line are set afresh by the run itself.
void ProgramReset() {
    PassButtons           = 0;
    ProbeColour           = 0;
    ExitRequested         = false;
    NextGenerationHeld    = false;
    NextGenerationPressMs = 0;
    BoardReset();
    BoardFileReset();
    PointerReset();
    ScreenReset();
}

static const char* const GraphDriverPath = "";
static const char* const Farewell        = "Uruchom mnie jeszcze kiedy\xc5\x9b...\n";

static bool PointerIn(const ScreenBox& box) {
    return PointerX >= box.X1 && PointerX <= box.X2 && PointerY >= box.Y1 && PointerY <= box.Y2;
}

static bool HitBox(const ScreenBox& box) {
    return PassButtons == MouseLeftButton && PointerIn(box);
}

bool HitNextGeneration() {
    return HitBox(NextGenerationButton);
}
bool HitPicture() {
    return HitBox(PictureButton);
}
bool HitExit() {
    return HitBox(ExitButton);
}
bool HitSave() {
    return ParamCount() != 0 && HitBox(SaveButton);
}

bool HitNewSeries() {
    if (!HitBox(NewSeriesButton)) return false;
    ClearBoard();
    return true;
}

// True on the pass that presses the button, then on every pass once it has been held long
// enough. The keyboard's button is down for one pass a key press, or held on purpose (Caps
// Lock, Shift, Scroll Lock): there every pass down is a generation, as keys queued in
// successive polls are presses of their own.
static bool NextGenerationDue() {
    if (!HitNextGeneration()) {
        NextGenerationHeld = false;
        return false;
    }
    if (PointerEmulated) return true;
    const uint32_t now = TimerMs();
    if (!NextGenerationHeld) {
        NextGenerationHeld    = true;
        NextGenerationPressMs = now;
        return true;
    }
    return now - NextGenerationPressMs >= HoldRepeatMs;
}

void OpenGraphics() {
    int16_t driver = Detect;
    int16_t mode   = 0;
    InitGraph(driver, mode, GraphDriverPath);
    PointerInit();
}

void PaintCell(uint16_t colour, uint8_t value) {
    SetFillStyle(SolidFill, colour);
    PointerHide();
    FloodFill(PointerX, PointerY, Red);
    PointerShow();
    Board(CellAt(PointerX) + 1, CellAt(PointerY) + 1) = value; // readout column 1 is board column 2
}

// One pass of the inner loop; true when the loop ends (exit or new series).
static bool RunPass() {
    PointerPoll();
    ShowPosition();
    PassButtons = static_cast<uint8_t>(PointerButtons);
    if (HitPicture()) {
        ShowPicture();
        RedrawScreen();
    }
    if (HitSave()) SaveBoardFile();
    ProbeColour = static_cast<uint8_t>(GetPixel(int16_t(PointerX - 1), int16_t(PointerY - 1)));
    if (PassButtons == MouseRightButton && ProbeColour != Red && PointerIn(FieldBox))
        PaintCell(Black, CellDead);
    if (PassButtons == MouseLeftButton && ProbeColour != Red && PointerIn(FieldBox))
        PaintCell(White, CellLive);
    RefreshWrapBorder();
    if (NextGenerationDue()) {
        NextGeneration();
        RedrawScreen();
    }
    // Closing the window or a termination signal ends the run as the exit button does.
    ExitRequested = HitExit() || CloseRequested();
    return HitNewSeries() || ExitRequested;
}

void RunMainLoop() {
    do {
        RedrawScreen();
        PointerShow();
        while (!RunPass()) {
        }
    } while (!ExitRequested);
}

static void Shutdown() {
    if (!SavedThisRun && ParamCount() != 0) WriteBackBackup();
    CloseGraph();
    NoteOutputWrite(WriteStandardOutput(Farewell));
    StopOnIoError();
}

int ProgramMain(int argc, char** argv) {
    const CommandLine command = ParseCommandLine(argc, argv);
    std::string reason;
    const std::string kept =
        command.Desktop && command.Argument == nullptr ? KeptBoard(reason) : "";
    const char* argument = kept.empty() ? command.Argument : kept.c_str();
    // First, so that a closed pipe cannot kill even the help.
    PlatformStart(command.Action == CommandAction::Run ? argument : nullptr);
    if (command.Action != CommandAction::Run) return AnswerCommandLine(command);
    if (!reason.empty())
        (void)std::fprintf(stderr, "life50: no board is kept: %s\n", Shown(reason, 0).c_str());
    if (ParamCount() == 0)
        ClearBoard();
    else
        LoadBoardFile();
    OpenGraphics();
    RunMainLoop();
    Shutdown();
    return 0;
}
