// commandline.cpp -- life50-board's options, operands, refusals and the end of its output
#include "tools/board/commandline.h"

#include "automaton/boardformat.h"
#include "platform/dos/files.h"
#include "platform/dos/shown.h"
#include "tools/board/help.h"
#include "tools/board/source.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

int Usage(const std::string& command, const std::string& reason) {
    // The reason's own items are cut where it is made; no byte of it reaches the terminal raw.
    const std::string shown = Shown(command, 0);
    (void)std::fprintf(stderr, "%s %s: %s\nTry '%s %s --help'.\n", ToolName, shown.c_str(),
                       Shown(reason, 0).c_str(), ToolName, shown.c_str());
    return ExitUsage;
}

std::string ShownName(const std::string& name) {
    return Shown(name, ShownNameMost);
}

int Fault(const std::string& name, const std::string& reason) {
    (void)std::fprintf(stderr, "%s: %s: %s\n", ToolName, ShownName(name).c_str(),
                       Shown(reason, 0).c_str());
    return ExitFault;
}

int FaultAt(const std::string& name, int line, const std::string& reason) {
    (void)std::fprintf(stderr, "%s: %s:%d: %s\n", ToolName, ShownName(name).c_str(), line,
                       Shown(reason, 0).c_str());
    return ExitFault;
}

int IoFault(const std::string& name, uint16_t code) {
    if (code == IoInterrupted) return Fault(name, "interrupted; nothing written");
    std::error_code error;
    const bool folder = std::filesystem::is_directory(name, error);
    return Fault(name, std::string(folder ? "is a folder" : IoErrorText(code)) + " (code " +
                           std::to_string(code) + ")");
}

// Standard output as a whole went out, or the reason it did not: the flush's own errno, as a
// write that failed before it left none that later calls have not overwritten.
int FinishOutput() {
    int status = ExitOk;
    return OutputGoesOn(status) ? ExitOk : status;
}

// As `yes | head` ends: killed by SIGPIPE, which a shell reports as 141 and says nothing of.
[[noreturn]] static void EndAsClosedPipe() {
#if defined(SIGPIPE)
    (void)std::signal(SIGPIPE, SIG_DFL);
    (void)std::raise(SIGPIPE);
    std::_Exit(128 + SIGPIPE);
#else
    std::_Exit(ExitFault);
#endif
}

bool OutputGoesOn(int& status) {
    errno              = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int error    = errno;
    if (flushed && !std::ferror(stdout)) return true;
    if (error == EPIPE) EndAsClosedPipe();
    status = Fault("standard output", flushed || !error ? "write failed" : std::strerror(error));
    return false;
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
                error = "option " + Shown(name) + " needs a value";
                return false;
            }
        } else {
            error = "unknown option '" + Shown(word) + "'";
            return false;
        }
    }
    return true;
}

Stop StartCommand(const std::string& command, const ArgList& args, size_t minWords, size_t maxWords,
                  const std::set<std::string>& flags, const std::set<std::string>& valued,
                  ParsedArgs& parsed) {
    std::string error;
    if (!ParseArgs(args, flags, valued, parsed, error)) return Usage(command, error);
    if (parsed.Help) return PrintCommandHelp(command) ? FinishOutput() : ExitUsage;
    if (parsed.Words.size() < minWords) return Usage(command, "missing operand");
    if (parsed.Words.size() > maxWords)
        return Usage(command, "unexpected operand '" + Shown(parsed.Words[maxWords]) + "'");
    for (const std::string& word : parsed.Words)
        if (word.empty()) return Usage(command, "an empty file name");
    return std::nullopt;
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
    return what + " is a whole number of generations, not '" + Shown(text) + "'";
}

bool ParseBounded(const std::string& text, int lo, int hi, int& value) {
    const char* end = text.data() + text.size();
    auto result     = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && value >= lo && value <= hi;
}

Stop BoundedOption(const std::string& command, ParsedArgs& parsed, const std::string& name, int lo,
                   int hi, int& value, const std::string& what, const std::string& after) {
    if (!parsed.Values.count(name) || ParseBounded(parsed.Values[name], lo, hi, value))
        return std::nullopt;
    return Usage(command, name + " takes " + what + " " + std::to_string(lo) + ".." +
                              std::to_string(hi) + after + ", not '" + Shown(parsed.Values[name]) +
                              "'");
}

// An existing regular file of another size than a board is something else, a pattern or a
// picture: a board written over it would lose it. Devices and pipes have no size to tell.
bool NotABoard(const std::string& path, uintmax_t& size) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::status(path, error))) return false;
    size = std::filesystem::file_size(path, error);
    return !error && size != BoardFileSize;
}

std::string NotABoardReason(uintmax_t size) {
    return "not a board file (" + std::to_string(size) + " bytes, a board has " +
           std::to_string(BoardFileSize) + ")";
}

int RefuseNotABoard(const std::string& path, uintmax_t size) {
    return Fault(path, NotABoardReason(size) + "; give --force to replace it");
}

static Stop ReadPatternOnce(const std::string& name, PatternType& pattern, PatternCrop* crop,
                            const std::string& tooLargeHint) {
    const std::string shown = SourceName(name);
    PatternSource source;
    std::string reason;
    if (!OpenPatternSource(name, source, reason)) return Fault(shown, reason);
    PatternError error;
    const bool read = ReadPatternLines(source, pattern, error, crop);
    // The rest is read too: damage or excess anywhere refuses the file, as before the end.
    std::string_view line;
    while (source.Next(line)) {
    }
    if (!source.Reason.empty()) return Fault(shown, source.Reason);
    // Only a size past the field's can a window of it cure.
    const bool tooLarge = error.Reason.find("cells, too large") != std::string::npos;
    if (!read) return FaultAt(shown, error.Line, error.Reason + (tooLarge ? tooLargeHint : ""));
    return std::nullopt;
}

Stop LoadPattern(const std::string& name, PatternType& pattern, PatternCrop* crop,
                 const std::string& tooLargeHint) {
    // A window away from the top-left of a format that tells its rectangle only at the end
    // would keep every cell above and left of it until then: a file that can be read again
    // is read for its rectangle first, then for the window's cells alone.
    std::error_code error;
    const bool twice = crop && (crop->Left > 0 || crop->Top > 0) && name != "-" &&
                       std::filesystem::is_regular_file(name, error);
    if (crop) crop->BoxOnly = twice;
    if (Stop stop = ReadPatternOnce(name, pattern, crop, tooLargeHint)) return stop;
    if (!twice || !crop->BoxFound) return std::nullopt; // the other formats are read in one go
    crop->BoxOnly  = false;
    crop->BoxKnown = true;
    return ReadPatternOnce(name, pattern, crop, tooLargeHint);
}
