// source.cpp -- reading a pattern whole from a file or standard input, gzip unpacked with zlib
#include "tools/board/source.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

// Bytes are read in chunks from a descriptor into memory, then either handed over as they are or,
// when they open with gzip's magic bytes, inflated member by member. The same size limit is
// applied twice, to the bytes read and to the unpacked text, since a small gzip file can expand
// enormously. Failures come back as false with a reason for the user.
static const char* const TooLarge = "too large for a pattern of at most 50 x 50 cells";

bool IsGzip(const std::string& bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
           static_cast<unsigned char>(bytes[1]) == 0x8b;
}

std::string SourceName(const std::string& name) {
    return name == "-" ? "standard input" : name;
}

// The limit is tested after each append, so bytes never holds more than PatternFileLimit plus one
// chunk, even from an endless pipe.
static bool ReadDescriptor(int fd, std::string& bytes, std::string& reason) {
    char chunk[65536];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        // A signal interrupted the read before any data arrived; trying again loses nothing.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = errno == EISDIR ? "is a folder" : std::strerror(errno);
            return false;
        }
        if (n == 0) return true;
        bytes.append(chunk, static_cast<size_t>(n));
        if (bytes.size() > PatternFileLimit) {
            reason = TooLarge;
            return false;
        }
    }
}

bool ReadPatternSource(const std::string& name, std::string& text, std::string& reason) {
    std::string bytes;
    if (name == "-") {
        if (!ReadDescriptor(STDIN_FILENO, bytes, reason)) return false;
    } else {
        const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            reason = std::strerror(errno);
            return false;
        }
        // A folder opens, and its read says EISDIR.
        const bool read = ReadDescriptor(fd, bytes, reason);
        // The reason text was already built from errno, so close cannot disturb it.
        close(fd);
        if (!read) return false;
    }
    if (!IsGzip(bytes)) {
        text = std::move(bytes);
        return true;
    }
    return Gunzip(bytes, text, reason);
}

// Tapes and some archivers pad the last member with zero bytes, which gzip passes over too.
static bool OnlyZeros(const Bytef* bytes, uInt count) {
    return std::all_of(bytes, bytes + count, [](Bytef b) { return b == 0; });
}

// One member after another until the input is used up; each ends with its own trailer.
bool Gunzip(const std::string& packed, std::string& text, std::string& reason) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer rather than its own
    // format.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        reason = "cannot unpack: out of memory";
        return false;
    }
    stream.next_in  = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    text.clear();
    char chunk[65536];
    int result  = Z_OK;
    bool failed = false;
    while (!failed && (result != Z_STREAM_END || stream.avail_in > 0)) {
        if (result == Z_STREAM_END && OnlyZeros(stream.next_in, stream.avail_in)) break;
        // The reset keeps next_in and avail_in, so the next member starts right where the last one
        // ended.
        if (result == Z_STREAM_END) inflateReset(&stream);
        stream.next_out  = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result           = inflate(&stream, Z_NO_FLUSH);
        text.append(chunk, sizeof chunk - stream.avail_out);
        if (text.size() > PatternFileLimit) {
            reason = std::string(TooLarge) + " once unpacked";
            failed = true;
        }
        // Input cut short first gives Z_OK with nothing left, then Z_BUF_ERROR on the next round.
        // This test must precede the general one below, which would call the data damaged.
        if (!failed && result == Z_BUF_ERROR && stream.avail_in == 0) {
            reason = "gzip data ends early";
            failed = true;
        }
        if (!failed && result != Z_OK && result != Z_STREAM_END) {
            reason = std::string("damaged gzip data") +
                     (stream.msg ? ": " + std::string(stream.msg) : std::string());
            failed = true;
        }
    }
    // The limit can be passed by the very call that ends a member, so Z_STREAM_END alone does not
    // prove success.
    const bool whole = !failed && result == Z_STREAM_END;
    inflateEnd(&stream);
    return whole;
}
