// crop.cpp -- import's --crop: the window's offset as given, and what is said of the cut
#include "tools/board/crop.h"

#include <charconv>
#include <vector>

// Reads the X,Y of --crop and words the messages about what the window cut. ParseCropOffset sets
// only Left and Top; CropNote and CropEmpty also need the whole size and LiveCut, so import loads
// the pattern between the two steps.
constexpr int64_t OffsetLimit = 1000000000; // no pattern the readers take reaches further

static bool ParseOffset(std::string_view text, int64_t& value) {
    const char* end = text.data() + text.size();
    auto result     = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so the end is compared to refuse
    // "3x"; an overflowing number fails through ec.
    return !text.empty() && result.ec == std::errc() && result.ptr == end && value >= 0 &&
           value <= OffsetLimit;
}

bool ParseCropOffset(const std::string& text, PatternCrop& crop) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    const std::string_view all = text;
    // "3,4,5" leaves "4,5" for the second number and is refused there, with Left already set.
    return ParseOffset(all.substr(0, comma), crop.Left) &&
           ParseOffset(all.substr(comma + 1), crop.Top);
}

static std::string Size(int64_t width, int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

static std::string Where(const PatternCrop& crop) {
    return std::to_string(crop.Left) + "," + std::to_string(crop.Top);
}

std::string CropNote(const PatternCrop& crop, const PatternType& window) {
    // A 120 x 60 pattern with a 50 x 50 window at 10,0 has 120 - 10 - 50 = 60 columns cut on the
    // right and 60 - 0 - 50 = 10 rows below.
    const int64_t right = crop.WholeWidth - crop.Left - window.Width;
    const int64_t below = crop.WholeHeight - crop.Top - window.Height;
    std::vector<std::string> parts;
    if (crop.Left > 0) parts.push_back(std::to_string(crop.Left) + " columns on the left");
    if (right > 0) parts.push_back(std::to_string(right) + " columns on the right");
    if (crop.Top > 0) parts.push_back(std::to_string(crop.Top) + " rows above");
    if (below > 0) parts.push_back(std::to_string(below) + " rows below");
    if (parts.empty()) return std::string();
    std::string note = "cropped the " + Size(crop.WholeWidth, crop.WholeHeight) +
                       " pattern to the " + Size(window.Width, window.Height) + " at " +
                       Where(crop) + ", cutting ";
    for (size_t i = 0; i < parts.size(); i++)
        note += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    // The window counts only the cells it kept, so the cut ones are added back for the total: 30
    // kept and 12 cut read "12 of its 42".
    const int64_t live = LiveCells(window) + crop.LiveCut;
    return note + " (" + std::to_string(crop.LiveCut) + " of its " + std::to_string(live) +
           " live cells)";
}

std::string CropEmpty(const PatternCrop& crop, const PatternType& window) {
    return "no live cells in the " + Size(window.Width, window.Height) + " window at " +
           Where(crop) + " (" + std::to_string(crop.LiveCut) + " cut); nothing written";
}
