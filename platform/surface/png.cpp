// png.cpp -- the surface as an indexed PNG with the sixteen colours, and RGBA pictures, in memory
#include "platform/surface/png.h"

#include "platform/surface/graph.h"
#include "platform/surface/palette.h"

#include <png.h>

#include <new>

static void PngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

static void PngWarning(png_structp, png_const_charp) {}

// No exception may cross libpng's C frames: a failed append becomes libpng's own error.
static void PngAppend(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes   = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bool appended = true;
    try {
        bytes->insert(bytes->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        appended = false;
    }
    if (!appended) png_error(png, "out of memory");
}

static void PngFlush(png_structp) {}

// No C++ object with a destructor may live across the setjmp: libpng jumps back over it, so
// the rows and the output vector belong to the caller. Indexed pictures take the palette.
static bool EncodePng(png_bytep* rows, int width, int height, bool indexed,
                      std::vector<uint8_t>* bytes) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // libpng reports its errors by a long jump back here.
    if (!info || setjmp(png_jmpbuf(png))) { // NOLINT(cert-err52-cpp)
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, bytes, PngAppend, PngFlush);
    // Rows unfiltered, as png_zlib.cpp writes them: both builds give the same bytes.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, width, height, 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) {
        png_color colours[16];
        for (int i = 0; i < 16; ++i) {
            const ColourBytes colour = PaletteColour(i);
            colours[i]               = {colour.Red, colour.Green, colour.Blue};
        }
        png_set_PLTE(png, info, colours, 16);
    }
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Rows of the given length in bytes out of one block of pixels.
static bool EncodeRows(const uint8_t* pixels, int width, int height, bool indexed,
                       std::vector<uint8_t>& bytes) {
    const size_t stride = static_cast<size_t>(width) * (indexed ? 1 : 4);
    std::vector<png_bytep> rows;
    rows.reserve(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows.push_back(const_cast<png_bytep>(pixels + static_cast<size_t>(y) * stride));
    bytes.clear();
    if (EncodePng(rows.data(), width, height, indexed, &bytes)) return true;
    bytes.clear();
    return false;
}

bool SurfacePng(std::vector<uint8_t>& bytes) {
    return EncodeRows(SurfacePixels(), ScreenWidth, ScreenHeight, true, bytes);
}

bool RgbaPng(const std::vector<uint8_t>& pixels, int width, int height,
             std::vector<uint8_t>& bytes) {
    if (pixels.size() != static_cast<size_t>(width) * height * 4) return false;
    return EncodeRows(pixels.data(), width, height, false, bytes);
}
