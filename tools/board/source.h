// source.h -- a pattern's lines as they come from a file or standard input, gzip unpacked
#pragma once

#include "platform/dos/stream.h"
#include "tools/board/patterntext.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr size_t PatternFileLimit = 16 * 1024 * 1024; // far beyond any 50 x 50 pattern

// The bytes of a file, of standard input or of memory, unpacked on the way when they are gzip
// (all its members, one after another), handed out a line at a time: it holds the longest line
// and a chunk or two, whatever the length of the whole.
struct PatternSource : LineSource {
    PatternSource()                                = default;
    PatternSource(const PatternSource&)            = delete;
    PatternSource& operator=(const PatternSource&) = delete;
    ~PatternSource() override;
    bool Next(std::string_view& line) override; // false at the end, or at a fault (Reason)
    StreamType Stream;                          // the file read, closed for Memory
    std::string_view Memory;
    void* Zip    = nullptr; // the unpacker, once the bytes are told as gzip
    bool Started = false, Ended = false, MemberEnded = false, Padding = false;
    std::string Raw; // bytes read; those from RawAt on not yet unpacked
    size_t RawAt = 0;
    std::string Text; // unpacked bytes; those from TextAt on not yet handed out
    size_t TextAt = 0, Scanned = 0;
    size_t RawTotal = 0, TextTotal = 0;
    size_t Limit    = PatternFileLimit; // bytes read, and unpacked, at most
    size_t LineMost = SIZE_MAX;         // a line's bytes at most: a longer one ends the source
    std::string Reason; // why the bytes ended early: "is a folder", "too large ...", damage
};

constexpr const char* LineTooLong = "a line too long"; // the Reason past LineMost

// The file NAME, or standard input for "-", opened as a source; false with the reason.
bool OpenPatternSource(const std::string& name, PatternSource& source, std::string& reason);
// Unpacks gzip data; false with a reason when it is damaged or unpacks beyond the limit.
bool Gunzip(const std::string& packed, std::string& text, std::string& reason);
bool IsGzip(const std::string& bytes);           // starts with gzip's two magic bytes
std::string SourceName(const std::string& name); // "standard input" for "-", else the name
