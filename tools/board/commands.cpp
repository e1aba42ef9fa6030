// commands.cpp -- life50-board's commands over the program's own board, rule, file and screen
#include "tools/board/commands.h"
#include "tools/board/commandline.h"

#include "automaton/board.h"
#include "automaton/boardformat.h"
#include "automaton/longrun.h"
#include "platform/dos/files.h"
#include "platform/dos/system.h"
#include "platform/surface/graph.h"
#include "platform/surface/png.h"
#include "pointer/pointer.h"
#include "screen/screen.h"
#include "tools/board/gif.h"
#include "tools/board/icon.h"
#include "tools/board/pattern.h"
#include "tools/board/progress.h"
#include "tools/board/source.h"
#include "tools/board/terminal.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <utility>

static const char* const ToolName   = "life50-board";
static const char* const ExportRule = "B23/S23:T50,50";
// What the header's torus does not say, for whoever runs an exported field elsewhere.
static const char* const RleEdgeNote =
    "#C The edges wrap but the corners do not: a program that joins a\n"
    "#C torus's corners runs this differently once a cell reaches one.\n";
constexpr int OddBytesListed     = 20;
constexpr int GifFieldScaleMax   = 32;         // pixels a cell: a frame of 1651 x 1651
constexpr int GifPictureScaleMax = 4;          // pixels a picture pixel: 2560 x 1920
constexpr int GifDelayDefault    = 100;        // milliseconds a frame
constexpr int GifDelayMax        = 655350;     // the most a frame's delay can hold
constexpr size_t GifBytesLimit   = 512u << 20; // an animation no viewer would load

// Each command's synopsis and help, shown by `COMMAND --help` and in the tool's usage.
// name     synopsis, then the help text
static const struct {
    const char* Name;
    const char* Synopsis;
    const char* Help;
} CommandHelps[] = {
    {"show",   "show FILE",
     "Prints the field of the board FILE as 50 lines of '.' (dead) and 'O' (alive),\n"
     "top row first, then the population (cells holding 1) and, if any, where\n"
     "bytes other than 0 and 1 stand: file offset, readout column and row\n"
     "(0 and 51 are the wrap border). Such bytes are drawn '.' as the editing\n"
     "screen draws them.\n"                                                    },
    {"new",    "new FILE [--force]",
     "Writes a board of 2704 zero bytes to FILE. An existing FILE is replaced only\n"
     "with --force.\n"                                                         },
    {"import", "import PATTERN FILE [--at COL,ROW] [--force]",
     "Reads a pattern (RLE, plaintext .cells, Life 1.05 or Life 1.06, told from\n"
     "the content; gzip-compressed too; '-' reads standard input) and draws it\n"
     "onto the board FILE: every cell of the pattern's rectangle takes the\n"
     "pattern's state, all other bytes are kept. When FILE does not exist the\n"
     "pattern goes onto a fresh zero board. The pattern is centred (a Life 1.05\n"
     "or 1.06 pattern that fits around column 26, row 26 goes there) unless --at\n"
     "gives the readout column and row (1..50) of its top-left cell; it wraps\n"
     "around the field's edges. Patterns wider or taller than 50, without live\n"
     "cells, or with states other than dead and alive are refused. An existing\n"
     "FILE that is not 2704 bytes long is no board: it is replaced by a fresh\n"
     "board with the pattern only with --force.\n"                             },
    {"export", "export FILE [--format rle|cells|life106]",
     "Writes the whole 50 x 50 field of the board FILE to standard output, as RLE\n"
     "(the default; two #C lines on the corners, the header 'x = 50, y = 50,\n"
     "rule = B23/S23:T50,50', lines of at most 70 characters), as plaintext, 50\n"
     "rows of 50 '.' and 'O', or as Life 1.06, one 'x y' a live cell, 0 0 at\n"
     "column 26, row 26. Only bytes 1 are alive; the wrap border is not\n"
     "written.\n"                                                              },
    {"run",    "run N FILE [OUT] [--force]",
     "Computes N generations of the board FILE exactly as life50 does (the wrap\n"
     "border refreshed before each generation, its corners left as they are)\n"
     "and writes the board to OUT, or back to FILE. The file is replaced whole;\n"
     "an existing one that is not 2704 bytes long only with --force. N may be\n"
     "up to 2^64 - 1: once the field repeats, whole periods are skipped.\n"    },
    {"fate",   "fate FILE [--max N]",
     "Tells how the field of the board FILE ends: dies out, still life or\n"
     "period P, after T generations, the field at T being the field at T + P\n"
     "and no smaller T or P doing so; with the population at the start and at\n"
     "T. Finds every ending with T + P up to N (1000000 unless --max says),\n"
     "else says that none came within N.\n"                                    },
    {"png",    "png FILE OUT.png [--picture]",
     "Draws the editing screen of the board FILE, as life50 shows it after\n"
     "starting with FILE (save button included), or with --picture the picture\n"
     "view, and writes it to OUT.png as an indexed 640 x 480 PNG.\n"           },
    {"gif",    "gif N FILE OUT.gif [--picture] [--scale S] [--delay MS]",
     "Writes an animated GIF of generations 0 to N of the board FILE, one frame\n"
     "each, computed as run computes them: the field as the editing screen\n"
     "shows it, cells S x S pixels (8 by default, 1..32) inside the red grid, or\n"
     "with --picture the picture view, 640 x 480 pixels times S (1 by default,\n"
     "1..4). Each frame shows for MS milliseconds (100 by default; GIF keeps\n"
     "hundredths of a second) and the animation loops. The sixteen colours.\n" },
    {"icon",   "icon OUT.png [--size N] [--pattern PATTERN]",
     "Draws life50's icon, a glider on the field's red grid, as an N x N RGBA PNG\n"
     "(64 unless --size says, up to 1024). With --pattern the cells of a pattern\n"
     "in any format import reads ('-' for standard input) are drawn instead.\n"},
};

int Usage(const std::string& command, const std::string& reason) {
    std::fprintf(stderr, "%s %s: %s\nTry '%s %s --help'.\n", ToolName, command.c_str(),
                 reason.c_str(), ToolName, command.c_str());
    return ExitUsage;
}

int Fault(const std::string& name, const std::string& reason) {
    std::fprintf(stderr, "%s: %s: %s\n", ToolName, name.c_str(), reason.c_str());
    return ExitFault;
}

int IoFault(const std::string& name, uint16_t code) {
    std::error_code error;
    const bool folder = std::filesystem::is_directory(name, error);
    return Fault(name, std::string(folder ? "is a folder" : IoErrorText(code)) + " (code " +
                           std::to_string(code) + ")");
}

// Standard output as a whole went out, or the reason it did not: the flush's own errno, as a
// write that failed before it left none that later calls have not overwritten.
int FinishOutput() {
    errno              = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int error    = errno;
    if (!flushed) return Fault("standard output", error ? std::strerror(error) : "write failed");
    if (std::ferror(stdout)) return Fault("standard output", "write failed");
    return ExitOk;
}

static int PrintCommandHelp(const std::string& command) {
    for (const auto& help : CommandHelps) {
        if (command != help.Name) continue;
        std::printf("Usage: %s %s\n\n%s", ToolName, help.Synopsis, help.Help);
        return FinishOutput();
    }
    return ExitUsage;
}

// `--name value` and `--name=value` both; `--` ends the options. An error gives a reason.
static bool ParseArgs(const ArgList& args, const std::set<std::string>& flags,
                      const std::set<std::string>& valued, ParsedArgs& parsed, std::string& error) {
    bool optionsOver = false;
    for (size_t i = 0; i < args.size(); i++) {
        const std::string& word = args[i];
        if (optionsOver || word.size() < 2 || word[0] != '-') {
            parsed.Words.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsOver = true;
            continue;
        }
        if (word == "--help" || word == "-h") {
            parsed.Help = true;
            continue;
        }
        size_t equals    = word.find('=');
        std::string name = word.substr(0, equals);
        if (flags.count(name) && equals == std::string::npos) {
            parsed.Flags.insert(name);
        } else if (valued.count(name)) {
            if (equals != std::string::npos) {
                parsed.Values[name] = word.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                parsed.Values[name] = args[++i];
            } else {
                error = "option " + name + " needs a value";
                return false;
            }
        } else {
            error = "unknown option '" + word + "'";
            return false;
        }
    }
    return true;
}

// Parses and answers --help; returns -1 when the command should go on, else an exit status.
int StartCommand(const std::string& command, const ArgList& args, size_t minWords, size_t maxWords,
                 const std::set<std::string>& flags, const std::set<std::string>& valued,
                 ParsedArgs& parsed) {
    std::string error;
    if (!ParseArgs(args, flags, valued, parsed, error)) return Usage(command, error);
    if (parsed.Help) return PrintCommandHelp(command);
    if (parsed.Words.size() < minWords) return Usage(command, "missing operand");
    if (parsed.Words.size() > maxWords)
        return Usage(command, "unexpected operand '" + parsed.Words[maxWords] + "'");
    for (const std::string& word : parsed.Words)
        if (word.empty()) return Usage(command, "an empty file name");
    return -1;
}

static bool IsRing(int index) {
    return index == 1 || index == BoardSize;
}

int CommandShow(const ArgList& args) {
    ParsedArgs parsed;
    if (int status = StartCommand("show", args, 1, 1, {}, {}, parsed); status >= 0) return status;
    const std::string& file = parsed.Words[0];
    BoardType board{};
    if (uint16_t code = ReadBoardPath(file.c_str(), board)) return IoFault(file, code);

    for (int r = 2; r <= FieldSize + 1; r++) {
        std::string line;
        for (int c = 2; c <= FieldSize + 1; c++) line += board(c, r) == 1 ? 'O' : '.';
        std::printf("%s\n", line.c_str());
    }
    std::printf("population: %d\n", FieldPopulation(board));

    // In file order; the position is the readout's, so the ring is column or row 0 or 51.
    std::vector<std::string> odd;
    for (int r = 1; r <= BoardSize; r++)
        for (int c = 1; c <= BoardSize; c++) {
            if (board(c, r) <= 1) continue;
            std::string where = "offset " + std::to_string(BoardSize * (r - 1) + (c - 1)) +
                                ", column " + std::to_string(c - 1) + ", row " +
                                std::to_string(r - 1) + ": " + std::to_string(board(c, r));
            if (IsRing(c) && IsRing(r))
                where += " (ring corner)";
            else if (IsRing(c) || IsRing(r))
                where += " (ring)";
            odd.push_back(where);
        }
    if (!odd.empty()) {
        std::printf("bytes other than 0 and 1: %zu\n", odd.size());
        for (size_t i = 0; i < odd.size() && i < OddBytesListed; i++)
            std::printf("  %s\n", odd[i].c_str());
        if (odd.size() > OddBytesListed)
            std::printf("  ... and %zu more\n", odd.size() - OddBytesListed);
    }
    return FinishOutput();
}

int CommandNew(const ArgList& args) {
    ParsedArgs parsed;
    if (int status = StartCommand("new", args, 1, 1, {"--force"}, {}, parsed); status >= 0)
        return status;
    const std::string& file = parsed.Words[0];
    std::error_code error;
    bool exists = std::filesystem::exists(std::filesystem::symlink_status(file, error));
    if (exists && !parsed.Flags.count("--force"))
        return Fault(file, "already exists; give --force to replace it");
    BoardType board{};
    if (uint16_t code = WriteBoardPath(file.c_str(), board)) return IoFault(file, code);
    return ExitOk;
}

// An existing regular file of another size than a board is something else, a pattern or a
// picture: a board written over it would lose it. Devices and pipes have no size to tell.
static bool NotABoard(const std::string& path, uintmax_t& size) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::status(path, error))) return false;
    size = std::filesystem::file_size(path, error);
    return !error && size != BoardFileSize;
}

static int RefuseNotABoard(const std::string& path, uintmax_t size) {
    return Fault(path, "not a board file (" + std::to_string(size) + " bytes, a board has " +
                           std::to_string(BoardFileSize) + "); give --force to replace it");
}

// A whole number within lo..hi, nothing else.
static bool ParseBounded(const std::string& text, int lo, int hi, int& value) {
    const char* end = text.data() + text.size();
    auto result     = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && value >= lo && value <= hi;
}

// "COL,ROW", each 1..50.
static bool ParseCorner(const std::string& text, int& col, int& row) {
    const size_t comma = text.find(',');
    return comma != std::string::npos && ParseBounded(text.substr(0, comma), 1, FieldSize, col) &&
           ParseBounded(text.substr(comma + 1), 1, FieldSize, row);
}

// The pattern NAME ("-": standard input) read and parsed; -1 to go on, else the exit status of
// its refusal.
static int LoadPattern(const std::string& name, PatternType& pattern) {
    const std::string shown = SourceName(name);
    std::string text, reason;
    if (!ReadPatternSource(name, text, reason)) return Fault(shown, reason);
    PatternError error;
    if (!ReadPattern(text, pattern, error))
        return Fault(shown + ":" + std::to_string(error.Line), error.Reason);
    return -1;
}

int CommandImport(const ArgList& args) {
    ParsedArgs parsed;
    if (int status = StartCommand("import", args, 2, 2, {"--force"}, {"--at"}, parsed); status >= 0)
        return status;
    const std::string patternFile = SourceName(parsed.Words[0]);
    const std::string& file       = parsed.Words[1];
    int col = 0, row = 0;
    if (parsed.Values.count("--at") && !ParseCorner(parsed.Values["--at"], col, row))
        return Usage("import", "--at takes COL,ROW, each 1..50");

    PatternType pattern;
    if (int status = LoadPattern(parsed.Words[0], pattern); status >= 0) return status;
    const int live = LiveCells(pattern);
    if (live == 0) return Fault(patternFile, "no live cells; nothing written");
    if (std::string note = RuleNote(pattern.Rule); !note.empty())
        std::fprintf(stderr, "%s: %s: note: %s\n", ToolName, patternFile.c_str(), note.c_str());

    // Onto the board FILE holds; a file that is no board is only replaced, with --force.
    BoardType board{};
    uintmax_t size = 0;
    if (NotABoard(file, size)) {
        if (!parsed.Flags.count("--force")) return RefuseNotABoard(file, size);
    } else if (uint16_t code = ReadBoardPath(file.c_str(), board); code != 0 && code != 2) {
        return IoFault(file, code);
    }
    if (col == 0) DefaultCorner(pattern, col, row);
    PlacePattern(pattern, col, row, board);
    if (uint16_t code = WriteBoardPath(file.c_str(), board)) return IoFault(file, code);

    std::printf("%s: %d x %d cells, %d alive, placed at column %d, row %d of %s\n",
                patternFile.c_str(), pattern.Width, pattern.Height, live, col, row, file.c_str());
    return FinishOutput();
}

int CommandExport(const ArgList& args) {
    ParsedArgs parsed;
    if (int status = StartCommand("export", args, 1, 1, {}, {"--format"}, parsed); status >= 0)
        return status;
    const std::string& file = parsed.Words[0];
    std::string format      = parsed.Values.count("--format") ? parsed.Values["--format"] : "rle";
    if (format != "rle" && format != "cells" && format != "life106")
        return Usage("export", "--format is rle, cells or life106, not '" + format + "'");
    BoardType board{};
    if (uint16_t code = ReadBoardPath(file.c_str(), board)) return IoFault(file, code);

    int odd = 0;
    for (int r = 2; r <= FieldSize + 1; r++)
        for (int c = 2; c <= FieldSize + 1; c++) odd += board(c, r) > 1;
    if (odd > 0)
        std::fprintf(stderr, "%s: %s: warning: %d field bytes other than 0 and 1 written as dead\n",
                     ToolName, file.c_str(), odd);
    if (board(1, 1) || board(1, BoardSize) || board(BoardSize, 1) || board(BoardSize, BoardSize))
        std::fprintf(stderr, "%s: %s: warning: the non-zero ring corners are not written\n",
                     ToolName, file.c_str());

    PatternType field = PatternFromField(board);
    std::string text  = format == "rle"     ? std::string(RleEdgeNote) + WriteRle(field, ExportRule)
                        : format == "cells" ? WriteCells(field)
                                            : WriteLife106(field);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return FinishOutput();
}

bool ParseGenerations(const std::string& text, uint64_t& count) {
    const char* end = text.data() + text.size();
    auto result     = std::from_chars(text.data(), end, count);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

std::string GenerationsRefusal(const std::string& what, const std::string& text) {
    uint64_t count  = 0;
    const char* end = text.data() + text.size();
    auto result     = std::from_chars(text.data(), end, count);
    if (result.ec == std::errc::result_out_of_range && result.ptr == end)
        return what + " is too large: at most " +
               std::to_string(std::numeric_limits<uint64_t>::max()) + " generations";
    return what + " is a whole number of generations, not '" + text + "'";
}

int CommandRun(const ArgList& args) {
    ParsedArgs parsed;
    if (int status = StartCommand("run", args, 2, 3, {"--force"}, {}, parsed); status >= 0)
        return status;
    uint64_t count = 0;
    if (!ParseGenerations(parsed.Words[0], count))
        return Usage("run", GenerationsRefusal("N", parsed.Words[0]));
    const std::string& file = parsed.Words[1];
    const std::string& out  = parsed.Words.size() > 2 ? parsed.Words[2] : file;
    uintmax_t size          = 0;
    if (NotABoard(out, size) && !parsed.Flags.count("--force")) return RefuseNotABoard(out, size);
    if (uint16_t code = ReadBoardPath(file.c_str(), Board)) return IoFault(file, code);

    // The main loop's order, on the bits: the border refreshed in the pass, then the
    // generation; once the field repeats, whole periods are skipped. The bar counts what is
    // really computed.
    ProgressBar progress;
    LongRun run;
    StartLongRun(run, count);
    while (!AdvanceLongRun(run, StepsBetweenLooks)) {
        progress.Update(run.Search.Computed, run.Search.Computed + LongRunLeft(run));
        if (SignalArrived()) {
            progress.Finish();
            return Fault(out, "interrupted after " + std::to_string(run.Search.Computed) +
                                  " generations; nothing written");
        }
    }
    progress.Finish();
    FinishLongRun(run);
    if (uint16_t code = WriteBoardPath(out.c_str(), Board)) return IoFault(out, code);
    return ExitOk;
}

// As life50 starts with FILE named: the save button is drawn, the mouse driver answers, so
// no cursor is drawn into the surface, and no poll has placed the pointer yet. The shell's
// LIFE50_MOUSE is not the picture's business.
static void StartDrawing(const std::string& file) {
    unsetenv("LIFE50_MOUSE");
    PlatformStart(file.c_str());
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    PointerInit();
}

// The board FILE into Board, drawing started as life50 starts with it; the read's code.
static uint16_t StartDrawingBoard(const std::string& file) {
    BoardType board{};
    if (uint16_t code = ReadBoardPath(file.c_str(), board)) return code;
    StartDrawing(file);
    Board = board;
    return 0;
}

// The editing screen, or the picture view, of Board into the surface.
static void DrawView(bool picture) {
    if (picture)
        DrawPicture();
    else
        RedrawScreen();
}

int CommandPng(const ArgList& args) {
    ParsedArgs parsed;
    if (int status = StartCommand("png", args, 2, 2, {"--picture"}, {}, parsed); status >= 0)
        return status;
    const std::string& file = parsed.Words[0];
    const std::string& out  = parsed.Words[1];
    if (uint16_t code = StartDrawingBoard(file)) return IoFault(file, code);
    DrawView(parsed.Flags.count("--picture") > 0);

    std::vector<uint8_t> bytes;
    if (!SurfacePng(bytes)) return Fault(out, "out of memory");
    if (uint16_t code = WriteWholeFile(out.c_str(), bytes)) return IoFault(out, code);
    return ExitOk;
}

// The view as a frame: the field at scale pixels a cell, or the whole picture view.
static FrameType DrawFrame(bool picture, int scale) {
    DrawView(picture);
    return picture ? ScreenFrame(SurfacePixels(), scale) : FieldFrame(SurfacePixels(), scale);
}

static int GifFault(GifAnimation& gif, const std::string& out, const std::string& reason) {
    GifAbandon(gif);
    return Fault(out, reason);
}

int CommandGif(const ArgList& args) {
    ParsedArgs parsed;
    if (int status = StartCommand("gif", args, 3, 3, {"--picture"}, {"--scale", "--delay"}, parsed);
        status >= 0)
        return status;
    uint64_t count = 0;
    if (!ParseGenerations(parsed.Words[0], count))
        return Usage("gif", GenerationsRefusal("N", parsed.Words[0]));
    const bool picture = parsed.Flags.count("--picture") > 0;
    int scale          = picture ? 1 : FieldScaleDefault;
    const int scaleMax = picture ? GifPictureScaleMax : GifFieldScaleMax;
    if (parsed.Values.count("--scale") &&
        !ParseBounded(parsed.Values["--scale"], 1, scaleMax, scale))
        return Usage("gif", "--scale takes a whole number 1.." + std::to_string(scaleMax) +
                                (picture ? " with --picture" : "") + ", not '" +
                                parsed.Values["--scale"] + "'");
    int delay = GifDelayDefault;
    if (parsed.Values.count("--delay") &&
        !ParseBounded(parsed.Values["--delay"], 0, GifDelayMax, delay))
        return Usage("gif", "--delay takes a whole number of milliseconds 0.." +
                                std::to_string(GifDelayMax) + ", not '" + parsed.Values["--delay"] +
                                "'");
    const std::string& file = parsed.Words[1];
    const std::string& out  = parsed.Words[2];
    if (uint16_t code = StartDrawingBoard(file)) return IoFault(file, code);

    // Generation g is frame g, computed as "run" computes it and drawn as the screen shows it.
    GifAnimation gif;
    FrameType first = DrawFrame(picture, scale);
    if (!GifStart(gif, first.Width, first.Height, (delay + 5) / 10) ||
        !GifAddFrame(gif, std::move(first)))
        return GifFault(gif, out, "cannot encode the animation: out of memory");
    ProgressBar progress;
    for (uint64_t done = 1; done <= count; done++) {
        RefreshWrapBorder();
        NextGeneration();
        if (!GifAddFrame(gif, DrawFrame(picture, scale)))
            return GifFault(gif, out, "cannot encode the animation: out of memory");
        if (gif.Bytes.size() > GifBytesLimit)
            return GifFault(gif, out,
                            "the animation grows past 512 MiB at generation " +
                                std::to_string(done) + "; nothing written");
        progress.Update(done, count);
        if (SignalArrived()) {
            progress.Finish();
            return GifFault(gif, out,
                            "interrupted after " + std::to_string(done) +
                                " generations; nothing written");
        }
    }
    progress.Finish();
    if (!GifFinish(gif)) return Fault(out, "cannot encode the animation: out of memory");
    if (uint16_t code = WriteWholeFile(out.c_str(), gif.Bytes)) return IoFault(out, code);
    return ExitOk;
}

int CommandIcon(const ArgList& args) {
    ParsedArgs parsed;
    if (int status = StartCommand("icon", args, 1, 1, {}, {"--size", "--pattern"}, parsed);
        status >= 0)
        return status;
    const std::string& out = parsed.Words[0];
    int size               = WindowIconSize;
    if (parsed.Values.count("--size") &&
        !ParseBounded(parsed.Values["--size"], 1, IconSizeMax, size))
        return Usage("icon", "--size takes a whole number 1.." + std::to_string(IconSizeMax) +
                                 ", not '" + parsed.Values["--size"] + "'");
    IconCells cells = ProgramIconCells();
    if (parsed.Values.count("--pattern")) {
        PatternType pattern;
        if (int status = LoadPattern(parsed.Values["--pattern"], pattern); status >= 0)
            return status;
        cells = IconCellsOf(pattern);
    }
    if (!IconFits(cells, size))
        return Usage("icon", std::to_string(size) + " pixels leave no room inside the grid for " +
                                 std::to_string(cells.Width) + " x " +
                                 std::to_string(cells.Height) + " cells");
    std::vector<uint8_t> bytes;
    if (!IconPng(cells, size, bytes)) return Fault(out, "out of memory");
    if (uint16_t code = WriteWholeFile(out.c_str(), bytes)) return IoFault(out, code);
    return ExitOk;
}

static void PrintToolUsage(FILE* stream) {
    std::fprintf(stream, "Usage: %s COMMAND ARGS...\n\nCommands:\n", ToolName);
    for (const auto& help : CommandHelps)
        std::fprintf(stream, "  %s %s\n", ToolName, help.Synopsis);
    std::fprintf(stream,
                 "\nA board file is 2704 bytes, 52 rows of 52, the wrap border included.\n"
                 "Exit status: 0 done, 1 a file could not be read or written or was refused,\n"
                 "2 a wrong command line. '%s COMMAND --help' tells more of a command.\n",
                 ToolName);
}

// `help COMMAND`: that command's help; a command there is not is a wrong command line.
static int HelpOn(const ArgList& args) {
    if (args.size() == 1)
        if (int status = PrintCommandHelp(args[0]); status != ExitUsage) return status;
    const std::string reason = args.size() > 1 ? "unexpected operand '" + args[1] + "'"
                                               : "unknown command '" + args[0] + "'";
    std::fprintf(stderr, "%s help: %s\n", ToolName, reason.c_str());
    PrintToolUsage(stderr);
    return ExitUsage;
}

int ToolMain(int argc, char** argv) {
    if (argc < 2) {
        PrintToolUsage(stderr);
        return ExitUsage;
    }
    std::string command = argv[1];
    ArgList args(argv + 2, argv + argc);
    // Signals as the program takes them: a file-size limit fails a write instead of killing
    // us midway, and an interrupt is noticed between generations, never inside a write.
    PlatformStart(nullptr);
    if (command == "help" && !args.empty()) return HelpOn(args);
    if (command == "--help" || command == "-h" || command == "help") {
        PrintToolUsage(stdout);
        return FinishOutput();
    }
    if (command == "--version") {
        std::printf("%s %s\n", ToolName, LIFE50_VERSION);
        return FinishOutput();
    }
    if (command == "show") return CommandShow(args);
    if (command == "new") return CommandNew(args);
    if (command == "import") return CommandImport(args);
    if (command == "export") return CommandExport(args);
    if (command == "run") return CommandRun(args);
    if (command == "fate") return CommandFate(args);
    if (command == "png") return CommandPng(args);
    if (command == "icon") return CommandIcon(args);
    if (command == "gif") return CommandGif(args);
    std::fprintf(stderr, "%s: unknown command '%s'\n", ToolName, command.c_str());
    PrintToolUsage(stderr);
    return ExitUsage;
}
