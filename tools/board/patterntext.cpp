// patterntext.cpp -- lines, blanks and refusals shared by the pattern readers
#include "tools/board/patterntext.h"

#include <algorithm>
#include <cctype>

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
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

std::string SizeTooLarge(long width, long height) {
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
    crop.LiveCut     = 0;
    if (width > 0 && height > 0 && (crop.Left >= width || crop.Top >= height))
        return Fail(error, line,
                    "the crop at " + std::to_string(crop.Left) + "," + std::to_string(crop.Top) +
                        " lies outside the pattern's " + std::to_string(width) + " x " +
                        std::to_string(height) + " cells");
    pattern.Width  = static_cast<int>(std::clamp<int64_t>(width - crop.Left, 0, FieldSize));
    pattern.Height = static_cast<int>(std::clamp<int64_t>(height - crop.Top, 0, FieldSize));
    pattern.Cells.assign(static_cast<size_t>(pattern.Width) * pattern.Height, 0);
    return true;
}
