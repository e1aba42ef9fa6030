// png_zlib.cpp -- png.cpp's pictures byte for byte, with zlib alone where libpng is missing
#include "platform/surface/graph.h"
#include "platform/surface/palette.h"
#include "platform/surface/png.h"

#include <zlib.h>

#include <algorithm>
#include <new>

static void PutBig32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

// One chunk: its length, its type and data, and the CRC of those two.
static void PutChunk(std::vector<uint8_t>& out, const char* type,
                     const std::vector<uint8_t>& data) {
    PutBig32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    PutBig32(out, static_cast<uint32_t>(crc));
}

// libpng's choices, so that both give the same bytes: the smallest window that holds a small
// picture whole, and the data cut into chunks of its buffer's size.
constexpr int WindowBits       = 15;
constexpr size_t IdatChunkSize = 8192;

static int WindowBitsFor(size_t size) {
    int bits = WindowBits;
    if (size <= 16384) {
        for (size_t half = size_t(1) << (bits - 1); size + 262 <= half; half >>= 1) --bits;
    }
    return bits;
}

// Each row behind a filter byte of 0 (none), then deflated whole.
static bool Deflated(const uint8_t* pixels, size_t stride, int height, std::vector<uint8_t>& out) {
    std::vector<uint8_t> raw;
    raw.reserve((stride + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const uint8_t* row = pixels + stride * static_cast<size_t>(y);
        raw.insert(raw.end(), row, row + stride);
    }
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, WindowBitsFor(raw.size()), 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    out.resize(deflateBound(&stream, static_cast<uLong>(raw.size())));
    stream.next_in   = raw.data();
    stream.avail_in  = static_cast<uInt>(raw.size());
    stream.next_out  = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

static bool Encode(const uint8_t* pixels, int width, int height, bool indexed,
                   std::vector<uint8_t>& bytes) {
    static const uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    bytes.assign(Signature, Signature + sizeof Signature);
    std::vector<uint8_t> header;
    PutBig32(header, static_cast<uint32_t>(width));
    PutBig32(header, static_cast<uint32_t>(height));
    // 8 bits a sample; colour type 3 (palette) or 6 (RGBA); deflate, no filter choice, no
    // interlace.
    header.insert(header.end(), {8, uint8_t(indexed ? 3 : 6), 0, 0, 0});
    PutChunk(bytes, "IHDR", header);
    if (indexed) {
        std::vector<uint8_t> colours;
        for (const uint32_t rgb : PaletteRgb)
            colours.insert(colours.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)});
        PutChunk(bytes, "PLTE", colours);
    }
    std::vector<uint8_t> data;
    const size_t stride = static_cast<size_t>(width) * (indexed ? 1 : 4);
    if (!Deflated(pixels, stride, height, data)) return false;
    for (size_t at = 0; at < data.size(); at += IdatChunkSize) {
        const size_t end = std::min(data.size(), at + IdatChunkSize);
        PutChunk(bytes, "IDAT",
                 std::vector<uint8_t>(data.begin() + std::ptrdiff_t(at),
                                      data.begin() + std::ptrdiff_t(end)));
    }
    PutChunk(bytes, "IEND", {});
    return true;
}

// Out of memory is a failure, as with libpng: the caller gets no bytes.
static bool EncodeOrNothing(const uint8_t* pixels, int width, int height, bool indexed,
                            std::vector<uint8_t>& bytes) {
    bool done = false;
    try {
        done = Encode(pixels, width, height, indexed, bytes);
    } catch (const std::bad_alloc&) {
        done = false;
    }
    if (!done) bytes.clear();
    return done;
}

bool SurfacePng(std::vector<uint8_t>& bytes) {
    return EncodeOrNothing(SurfacePixels(), ScreenWidth, ScreenHeight, true, bytes);
}

bool RgbaPng(const std::vector<uint8_t>& pixels, int width, int height,
             std::vector<uint8_t>& bytes) {
    if (pixels.size() != static_cast<size_t>(width) * height * 4) return false;
    return EncodeOrNothing(pixels.data(), width, height, false, bytes);
}
