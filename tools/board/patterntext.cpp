// patterntext.cpp -- lines, blanks and refusals shared by the pattern readers
#include "tools/board/patterntext.h"

#include "automaton/board.h"

#include <algorithm>
#include <cctype>

// Gives the pattern readers their lines, trimming, refusals and cropped sizing. TextLines::Next
// cuts views off the front of Rest, so the text behind them must stay alive while they are read.
// An empty Rest is the end: text closing with a newline yields no extra line, but a blank line
// inside yields an empty view. Fail gives false, so a reader, like StartCropped, can refuse and
// return in one statement.
bool TextLines::Next(std::string_view& line) {
    if (Rest.empty()) return false;
    const size_t end = std::min(Rest.find('\n'), Rest.size());
    line             = Rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Without a newline, end is the whole size and end + 1 would pass it, which remove_prefix does
    // not allow.
    Rest.remove_prefix(std::min(end + 1, Rest.size()));
    return true;
}

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (IsBlank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::string_view FirstLine(std::string_view text) {
    while (!text.empty()) {
        const size_t end            = std::min(text.find('\n'), text.size());
        const std::string_view line = Trim(text.substr(0, end));
        if (!line.empty()) return line;
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return {};
}

bool Fail(PatternError& error, int line, const std::string& reason) {
    error.Line   = line;
    error.Reason = reason;
    return false;
}

std::string SizeTooLarge(int64_t width, int64_t height) {
    return "pattern is " + std::to_string(width) + " x " + std::to_string(height) +
           " cells, too large: the field holds at most 50 x 50";
}

std::string Quoted(char ch) {
    if (std::isprint(static_cast<unsigned char>(ch))) return std::string("'") + ch + "'";
    return "byte " + std::to_string(static_cast<unsigned char>(ch));
}

bool StartCropped(PatternCrop& crop, int64_t width, int64_t height, int line, PatternType& pattern,
                  PatternError& error) {
    crop.WholeWidth  = width;
    crop.WholeHeight = height;
    // Reset here, so a reader adds its cut cells only after this call.
    crop.LiveCut     = 0;
    // A pattern with no cells skips this check and gives an empty window wherever the crop starts.
    if (width > 0 && height > 0 && (crop.Left >= width || crop.Top >= height))
        return Fail(error, line,
                    "the crop at " + std::to_string(crop.Left) + "," + std::to_string(crop.Top) +
                        " lies outside the pattern's " + std::to_string(width) + " x " +
                        std::to_string(height) + " cells");
    // A width of 120 with Left 100 leaves 20 columns; with Left 10 the 110 left are clamped to
    // FieldSize.
    pattern.Width  = static_cast<int>(std::clamp<int64_t>(width - crop.Left, 0, FieldSize));
    pattern.Height = static_cast<int>(std::clamp<int64_t>(height - crop.Top, 0, FieldSize));
    pattern.Cells.assign(static_cast<size_t>(pattern.Width) * pattern.Height, 0);
    return true;
}
