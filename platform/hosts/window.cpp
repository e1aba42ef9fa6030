// window.cpp -- the window hosts' shared decisions: scale, placement, title, frame and rest
#include "platform/hosts/window.h"

#include <algorithm>

int WindowScale(int width, int height) {
    return std::max(1, std::min(width / ScreenWidth, height / ScreenHeight));
}

WindowPlacement WindowPlace(int width, int height) {
    WindowPlacement place;
    place.Scale = WindowScale(width, height);
    place.X     = std::max(0, (width - ScreenWidth * place.Scale) / 2);
    place.Y     = std::max(0, (height - ScreenHeight * place.Scale) / 2);
    return place;
}

// Left of or above the picture the division truncates toward 0, which the clamp makes the
// edge anyway.
void WindowToSurface(const WindowPlacement& place, int wx, int wy, int16_t& x, int16_t& y) {
    x = static_cast<int16_t>(std::clamp((wx - place.X) / place.Scale, 0, ScreenWidth - 1));
    y = static_cast<int16_t>(std::clamp((wy - place.Y) / place.Scale, 0, ScreenHeight - 1));
}

void SurfaceToWindow(const WindowPlacement& place, int16_t x, int16_t y, int& wx, int& wy) {
    wx = place.X + x * place.Scale + place.Scale / 2;
    wy = place.Y + y * place.Scale + place.Scale / 2;
}

// The length of the well-formed UTF-8 sequence at text[i], or 0 when it is not one.
static size_t Utf8Length(const std::string& text, size_t i) {
    const auto byte    = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; k++)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    const uint8_t second = byte(i + 1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

// A file name may hold any bytes; the window systems take UTF-8 only.
static std::string ValidUtf8(const std::string& text) {
    std::string valid;
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8Length(text, i);
        if (length == 0) {
            valid += "\xEF\xBF\xBD"; // the replacement character
            i++;
            continue;
        }
        valid.append(text, i, length);
        i += length;
    }
    return valid;
}

// A name of separators only is named by its first.
std::string WindowTitle(const char* boardFile, const char* separators) {
    std::string name = boardFile == nullptr ? "" : boardFile;
    if (name.empty()) return "life50";
    const size_t end = name.find_last_not_of(separators);
    if (end == std::string::npos) return "life50 - " + ValidUtf8(name.substr(0, 1));
    name.erase(end + 1);
    const size_t cut = name.find_last_of(separators);
    if (cut != std::string::npos) name.erase(0, cut + 1);
    return "life50 - " + ValidUtf8(name);
}

bool PollMayRest(const PollState& poll) {
    return !poll.Pending && !poll.Presented && !poll.EventsLastPoll && !poll.Closing &&
           poll.InputAtRest;
}

int PollWaitMs(bool pending, uint64_t nowUs, uint64_t lastPresentUs) {
    const uint64_t since = nowUs - lastPresentUs;
    if (since >= FrameUs) return pending ? 0 : static_cast<int>(FrameMs);
    const uint64_t left = FrameUs - since;
    if (pending) return static_cast<int>((left + 999) / 1000);
    return left < 1000 ? 1 : static_cast<int>(left / 1000);
}
