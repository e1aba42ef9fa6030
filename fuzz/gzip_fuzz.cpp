// gzip_fuzz.cpp -- gzip input: any bytes unpacked, and packed text coming back whole
#include "fuzz/require.h"
#include "tools/board/source.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// text as one gzip member at the given level.
static std::string Pack(const std::string& text, int level) {
    z_stream stream{};
    Require(deflateInit2(&stream, level, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK,
            "deflateInit2");
    std::string packed(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in   = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in  = static_cast<uInt>(text.size());
    stream.next_out  = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    Require(deflate(&stream, Z_FINISH) == Z_STREAM_END, "deflate");
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string text, reason;

    // Any bytes: unpacked within the limit, or refused with a reason.
    if (Gunzip(bytes, text, reason))
        Require(text.size() <= PatternFileLimit, "unpacked beyond the limit");
    else
        Require(!reason.empty(), "a refusal without a reason");

    // The bytes packed as one or two members, zero padding after them perhaps: back whole.
    const size_t split = size > 1 ? data[0] % size : 0;
    std::string packed = Pack(bytes.substr(0, split), data[0] % 10);
    if (data[0] & 0x40)
        packed += Pack(bytes.substr(split), 9 - data[0] % 10);
    else if (split < bytes.size())
        packed = Pack(bytes, data[0] % 10);
    if (data[0] & 0x80) packed.append(data[0] % 7, '\0');
    reason.clear();
    Require(Gunzip(packed, text, reason), "packed text was refused");
    Require(IsGzip(packed), "packed text is not told as gzip");
    Require(text == bytes, "packed text came back changed");

    // Cut short, it is refused.
    if (packed.size() > 8 && !(data[0] & 0x80)) {
        reason.clear();
        Require(!Gunzip(packed.substr(0, packed.size() - 1 - data[0] % 8), text, reason),
                "a cut member was taken");
    }
    return 0;
}
