// shown.cpp -- input made safe to print: control characters escaped, long items cut
#include "platform/dos/shown.h"

#include <cstdio>

static std::string Escaped(const char* form, unsigned code) {
    char text[8];
    (void)std::snprintf(text, sizeof text, form, code);
    return text;
}

// Where to cut: at most bytes in, not inside a UTF-8 sequence.
static size_t CutAt(std::string_view text, size_t most) {
    size_t at = most;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) at--;
    return at;
}

std::string Shown(std::string_view text, size_t most) {
    const bool cut              = most > 0 && text.size() > most;
    const std::string_view kept = cut ? text.substr(0, CutAt(text, most)) : text;
    std::string shown;
    for (size_t i = 0; i < kept.size(); i++) {
        const auto byte = static_cast<unsigned char>(kept[i]);
        const auto next = i + 1 < kept.size() ? static_cast<unsigned char>(kept[i + 1]) : 0u;
        if (byte < 0x20 || byte == 0x7F) {
            shown += Escaped("\\x%02x", byte);
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) { // U+0080..U+009F
            shown += Escaped("\\u%04x", next);
            i++;
        } else {
            shown += kept[i];
        }
    }
    if (cut) shown += "... (" + std::to_string(text.size()) + " bytes)";
    return shown;
}
