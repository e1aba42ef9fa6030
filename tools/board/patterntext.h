// patterntext.h -- line and token helpers shared by the pattern readers
#pragma once

#include "tools/board/pattern.h"

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> SplitLines(const std::string& text); // `\n` or `\r\n` line ends
bool IsBlank(char ch);                                        // space, tab, vertical tab, form feed
std::string_view Trim(std::string_view text);                 // blanks and `\r` off both ends
std::string_view FirstLine(std::string_view text); // the first line not blank, trimmed; "" if none
bool Fail(PatternError& error, int line, const std::string& reason); // sets error, gives false
std::string SizeTooLarge(long width, long height); // the refusal of a pattern over 50 x 50
std::string Quoted(char ch);                       // 'c', or "byte N" when not printable
// Sizes pattern as the window of crop in a whole width x height pattern, every cell dead, and
// records the whole size in crop; false when the window starts outside the pattern.
bool StartCropped(PatternCrop& crop, int64_t width, int64_t height, int line, PatternType& pattern,
                  PatternError& error);
