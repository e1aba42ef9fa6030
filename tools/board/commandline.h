// commandline.h -- the pieces of a command line that life50-board's commands share
#pragma once

#include "tools/board/help.h"
#include "tools/board/pattern.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

constexpr int ExitOk    = 0;
constexpr int ExitFault = 1; // a file could not be read or written, or its content is refused
constexpr int ExitUsage = 2; // the command line is wrong

using ArgList = std::vector<std::string>; // a command's words after its name

// Generations a long run or a fate search computes between looks at an interrupt and the clock.
constexpr uint64_t StepsBetweenLooks = 4096;

// A step of a command: empty when the command goes on, else the exit status it ends with.
using Stop = std::optional<int>;

// The words of a command: its operands, its options with values and its flags.
struct ParsedArgs {
    ArgList Words;
    std::map<std::string, std::string> Values;
    std::set<std::string> Flags;
    bool Help = false;
};

// Parses and answers --help; stops on help shown or a wrong command line.
Stop StartCommand(const std::string& command, const ArgList& args, size_t minWords, size_t maxWords,
                  const std::set<std::string>& flags, const std::set<std::string>& valued,
                  ParsedArgs& parsed);
int Usage(const std::string& command, const std::string& reason); // a wrong command line
int Fault(const std::string& name, const std::string& reason);    // a refused file, on stderr
int FaultAt(const std::string& name, int line, const std::string& reason); // the same at a line
std::string ShownName(const std::string& name);      // a file name as messages show it, cut if long
int IoFault(const std::string& name, uint16_t code); // a failed file operation
int FinishOutput(); // standard output as a whole went out, or the reason it did not
// Standard output flushed: true while it goes out. A reader that went away ends the process at
// once as the closed pipe's signal does, quietly; another failure is reported, status set.
bool OutputGoesOn(int& status);
bool ParseGenerations(const std::string& text, uint64_t& count); // a whole number, 0 or more
// Why ParseGenerations refused text, for the option or operand named what.
std::string GenerationsRefusal(const std::string& what, const std::string& text);
bool ParseBounded(const std::string& text, int lo, int hi, int& value); // a whole number lo..hi
// Option name's whole number lo..hi into value, which stays when it is not given; else a usage
// error: "NAME takes WHAT LO..HI[AFTER], not 'TEXT'".
Stop BoundedOption(const std::string& command, ParsedArgs& parsed, const std::string& name, int lo,
                   int hi, int& value, const std::string& what = "a whole number",
                   const std::string& after = "");
// An existing regular file whose size is not a board's, with that size: only --force replaces it.
bool NotABoard(const std::string& path, uintmax_t& size);
std::string NotABoardReason(uintmax_t size); // "not a board file (SIZE bytes, a board has 2704)"
int RefuseNotABoard(const std::string& path, uintmax_t size); // says so and how to replace it
// The pattern NAME ("-": standard input) read and parsed, only the crop's window of it when
// one is given; stops on its refusal.
Stop LoadPattern(const std::string& name, PatternType& pattern, PatternCrop* crop = nullptr,
                 const std::string& tooLargeHint = ""); // said after a size past the field's
