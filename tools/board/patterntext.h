// patterntext.h -- line and token helpers shared by the pattern readers
#pragma once

#include "tools/board/patterntype.h"

#include <string>
#include <string_view>
#include <vector>

// A pattern's lines one at a time, each without its `\n` or `\r\n` end; a last line without an
// end is a line too. A line stays valid until the next call.
struct LineSource {
    virtual ~LineSource()                     = default;
    virtual bool Next(std::string_view& line) = 0; // false at the end
};
// The lines of a text in memory, none copied.
struct TextLines : LineSource {
    explicit TextLines(std::string_view text) : Rest(text) {}
    bool Next(std::string_view& line) override;
    std::string_view Rest;
};
bool ReadRleLines(LineSource& lines, PatternType& pattern, PatternError& error, PatternCrop* crop);
bool ReadCellsLines(LineSource& lines, PatternType& pattern, PatternError& error,
                    PatternCrop* crop);
bool ReadLife105Lines(LineSource& lines, PatternType& pattern, PatternError& error,
                      PatternCrop* crop);
bool ReadLife106Lines(LineSource& lines, PatternType& pattern, PatternError& error,
                      PatternCrop* crop);
// Any of the four, told from the first line that is not blank; a byte-order mark is dropped.
bool ReadPatternLines(LineSource& lines, PatternType& pattern, PatternError& error,
                      PatternCrop* crop);
bool IsBlank(char ch);                             // space, tab, vertical tab, form feed
std::string_view Trim(std::string_view text);      // blanks and `\r` off both ends
std::string_view FirstLine(std::string_view text); // the first line not blank, trimmed; "" if none
bool Fail(PatternError& error, int line, const std::string& reason); // sets error, gives false
std::string SizeTooLarge(int64_t width, int64_t height); // the refusal of a pattern over 50 x 50
std::string Quoted(char ch);                             // 'c', or "byte N" when not printable
// Sizes pattern as the window of crop in a whole width x height pattern, every cell dead, and
// records the whole size in crop; false when the window starts outside the pattern.
bool StartCropped(PatternCrop& crop, int64_t width, int64_t height, int line, PatternType& pattern,
                  PatternError& error);
