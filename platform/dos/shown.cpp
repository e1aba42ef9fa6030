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

static unsigned ByteAt(std::string_view text, size_t at) {
    return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u;
}

// The length of the well-formed UTF-8 character of two or more bytes at text[at], or 0: a byte
// of 0x80..0x9F outside one is a C1 control to an eight-bit terminal.
static size_t CharacterLength(std::string_view text, size_t at) {
    const unsigned lead = ByteAt(text, at);
    const unsigned next = ByteAt(text, at + 1);
    unsigned low        = 0x80;
    unsigned high       = 0xBF;
    size_t length       = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;  // shorter forms of the same character
        if (lead == 0xED) high = 0x9F; // UTF-16 surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F; // beyond U+10FFFF
    } else {
        return 0;
    }
    if (next < low || next > high) return 0;
    for (size_t i = 2; i < length; i++) {
        if ((ByteAt(text, at + i) & 0xC0) != 0x80) return 0;
    }
    return length;
}

std::string Shown(std::string_view text, size_t most) {
    const bool cut              = most > 0 && text.size() > most;
    const std::string_view kept = cut ? text.substr(0, CutAt(text, most)) : text;
    std::string shown;
    for (size_t i = 0; i < kept.size(); i++) {
        const unsigned byte = ByteAt(kept, i);
        const size_t length = byte >= 0x80 ? CharacterLength(kept, i) : 1;
        if (byte < 0x20 || byte == 0x7F || length == 0) {
            shown += Escaped("\\x%02x", byte);
        } else if (byte == 0xC2 && ByteAt(kept, i + 1) <= 0x9F) { // U+0080..U+009F
            shown += Escaped("\\u%04x", ByteAt(kept, i + 1));
            i++;
        } else {
            shown += kept.substr(i, length);
            i += length - 1;
        }
    }
    if (cut) shown += "... (" + std::to_string(text.size()) + " bytes)";
    return shown;
}
