// source.h -- a pattern's bytes from a file or standard input, unpacked when gzip-compressed
#pragma once

#include <cstddef>
#include <string>

constexpr size_t PatternFileLimit = 16 * 1024 * 1024; // far beyond any 50 x 50 pattern

// The whole of the file, or of standard input for "-"; false with a reason such as "is a
// folder" or "too large ...". A gzip file is unpacked (all its members, one after another).
bool ReadPatternSource(const std::string& name, std::string& text, std::string& reason);
// Unpacks gzip data; false with a reason when it is damaged or unpacks beyond the limit.
bool Gunzip(const std::string& packed, std::string& text, std::string& reason);
bool IsGzip(const std::string& bytes);           // starts with gzip's two magic bytes
std::string SourceName(const std::string& name); // "standard input" for "-", else the name
