// source.cpp -- a pattern read as it comes from a file or standard input, gzip unpacked with zlib
#include "tools/board/source.h"

#include "platform/dos/stream.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

static const char* const TooLarge    = "too large for a pattern of at most 50 x 50 cells";
static const char* const Interrupted = "interrupted; nothing written";

bool IsGzip(const std::string& bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
           static_cast<unsigned char>(bytes[1]) == 0x8b;
}

std::string SourceName(const std::string& name) {
    return name == "-" ? "standard input" : name;
}

constexpr size_t Chunk = 65536; // bytes read or unpacked at a time

// More raw bytes after those not yet unpacked; false at the end or on a fault (Reason).
static bool ReadRaw(PatternSource& source) {
    if (!source.Reason.empty()) return false; // after a fault nothing more is read
    source.Raw.erase(0, source.RawAt);
    source.RawAt = 0;
    if (source.Stream.Handle < 0) {
        const size_t n = std::min(Chunk, source.Memory.size());
        source.Raw.append(source.Memory.substr(0, n));
        source.Memory.remove_prefix(n);
        return n > 0;
    }
    char chunk[Chunk];
    size_t n = 0;
    // SIGINT and SIGTERM end a wait on a pipe that nothing writes into.
    if (const int error = StreamRead(source.Stream, chunk, sizeof chunk, n)) {
        source.Reason = error == EINTR    ? Interrupted
                        : error == EISDIR ? "is a folder"
                                          : std::strerror(error);
        return false;
    }
    if (n == 0) return false;
    source.RawTotal += n;
    if (source.RawTotal > source.Limit) {
        source.Reason = TooLarge;
        return false;
    }
    source.Raw.append(chunk, n);
    return true;
}

static z_stream& Unpacker(PatternSource& source) {
    return *static_cast<z_stream*>(source.Zip);
}

// The first two bytes tell gzip from plain text.
static bool Start(PatternSource& source) {
    source.Started = true;
    while (source.Raw.size() < 2 && ReadRaw(source)) {
    }
    if (!source.Reason.empty() || !IsGzip(source.Raw)) return true;
    auto* stream = new z_stream{};
    if (inflateInit2(stream, 16 + MAX_WBITS) != Z_OK) {
        delete stream;
        source.Reason = "cannot unpack: out of memory";
        return false;
    }
    source.Zip = stream;
    return true;
}

static bool EndWith(PatternSource& source, const std::string& reason) {
    if (source.Reason.empty()) source.Reason = reason;
    source.Ended = true;
    return false;
}

// After a member: another one, or zero bytes to the end (tapes and some archivers pad the
// last member so, and gzip passes over them too). False at the end.
static bool NextMember(PatternSource& source) {
    for (;;) {
        if (source.RawAt == source.Raw.size() && !ReadRaw(source)) {
            source.Ended = true;
            return false;
        }
        const size_t nonzero = source.Raw.find_first_not_of('\0', source.RawAt);
        if (nonzero == std::string::npos) {
            source.RawAt   = source.Raw.size();
            source.Padding = true;
            continue;
        }
        if (source.Padding) return EndWith(source, "damaged gzip data: bytes after the padding");
        inflateReset(&Unpacker(source));
        source.MemberEnded = false;
        return true;
    }
}

// More unpacked bytes at the end of Text; false when no more come.
static bool Inflate(PatternSource& source) {
    z_stream& stream = Unpacker(source);
    for (;;) {
        if (source.MemberEnded && !NextMember(source)) return false;
        if (source.RawAt == source.Raw.size() && !ReadRaw(source))
            return EndWith(source, "gzip data ends early");
        char out[Chunk];
        stream.next_in    = reinterpret_cast<Bytef*>(source.Raw.data() + source.RawAt);
        stream.avail_in   = static_cast<uInt>(source.Raw.size() - source.RawAt);
        stream.next_out   = reinterpret_cast<Bytef*>(out);
        stream.avail_out  = sizeof out;
        const int result  = inflate(&stream, Z_NO_FLUSH);
        source.RawAt      = source.Raw.size() - stream.avail_in;
        const size_t made = sizeof out - stream.avail_out;
        source.TextTotal += made;
        if (source.TextTotal > source.Limit)
            return EndWith(source, std::string(TooLarge) + " once unpacked");
        if (result == Z_STREAM_END)
            source.MemberEnded = true;
        else if (result != Z_OK && result != Z_BUF_ERROR)
            return EndWith(source, std::string("damaged gzip data") +
                                       (stream.msg ? ": " + std::string(stream.msg) : ""));
        if (made > 0) {
            source.Text.append(out, made);
            return true;
        }
    }
}

// More bytes at the end of Text, the ones handed out dropped first; false when none come.
static bool Fill(PatternSource& source) {
    source.Text.erase(0, source.TextAt);
    source.Scanned -= source.TextAt;
    source.TextAt = 0;
    if (source.Ended || (!source.Started && !Start(source))) return false;
    if (source.Zip) return Inflate(source);
    if (source.RawAt == source.Raw.size() && !ReadRaw(source)) return EndWith(source, "");
    source.Text.append(source.Raw, source.RawAt);
    source.RawAt = source.Raw.size();
    return true;
}

bool PatternSource::Next(std::string_view& line) {
    size_t end = std::string::npos;
    while ((end = Text.find('\n', Scanned)) == std::string::npos) {
        Scanned = Text.size();
        if (Scanned - TextAt > LineMost) {
            Reason = LineTooLong;
            return false;
        }
        if (!Fill(*this)) break;
    }
    if (!Reason.empty()) return false;
    if (end == std::string::npos && TextAt == Text.size()) return false;
    if (end == std::string::npos) end = Text.size();
    line = std::string_view(Text).substr(TextAt, end - TextAt);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    TextAt = Scanned = std::min(end + 1, Text.size());
    return true;
}

PatternSource::~PatternSource() {
    if (Zip) inflateEnd(&Unpacker(*this));
    delete static_cast<z_stream*>(Zip);
    StreamClose(Stream);
}

bool OpenPatternSource(const std::string& name, PatternSource& source, std::string& reason) {
    const int error = StreamOpen(source.Stream, name.c_str());
    if (error != 0)
        reason = error == EINTR    ? Interrupted
                 : error == EISDIR ? "is a folder"
                                   : std::strerror(error);
    return error == 0;
}

bool Gunzip(const std::string& packed, std::string& text, std::string& reason) {
    PatternSource source;
    source.Memory = packed;
    text.clear();
    if (!Start(source)) {
        reason = source.Reason;
        return false;
    }
    if (!source.Zip) {
        reason = "not gzip data";
        return false;
    }
    while (Inflate(source)) {
        text += source.Text;
        source.Text.clear();
    }
    reason = source.Reason;
    return reason.empty();
}
