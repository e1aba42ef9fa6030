// png_fuzz.cpp -- the PNG writers: a painted surface and RGBA pictures, read back by libpng
#include "fuzz/require.h"
#include "platform/surface/graph.h"
#include "platform/surface/palette.h"
#include "platform/surface/png.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// The PNG decoded as RGBA rows by libpng itself; false when libpng refuses it.
static bool Decode(const std::vector<uint8_t>& bytes, int& width, int& height,
                   std::vector<uint8_t>& rgba) {
    png_image image{};
    // libpng checks the version before it reads anything and refuses a mismatch; the other fields
    // must start zeroed.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    // Set after the header is read, since that call stores the file's own format here, and before
    // PNG_IMAGE_SIZE, which counts bytes per pixel from it.
    image.format = PNG_FORMAT_RGBA;
    width        = static_cast<int>(image.width);
    height       = static_cast<int>(image.height);
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    const bool read = png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return read;
}

// The fuzz bytes paint the surface: runs of one colour at places they choose.
static void PaintSurface(const uint8_t* data, size_t size) {
    // The surface outlives an input, so it is cleared first; otherwise a finding could depend on
    // earlier inputs.
    SetBkColor(0);
    ClearDevice();
    // Five bytes make a run: two for x, then y, colour and length. A shorter tail is ignored.
    for (size_t i = 0; i + 4 < size; i += 5) {
        const int x      = (data[i] | data[i + 1] << 8) % ScreenWidth;
        const int y      = data[i + 2] * ScreenHeight / 256;
        // The high four bits give lengths 1, 9, 17 up to 121: byte 53 gives 1 + 3 * 8 = 25. A run
        // stops at the right edge and does not wrap.
        const int length = 1 + data[i + 4] / 16 * 8;
        for (int k = 0; k < length && x + k < ScreenWidth; k++)
            PutPixel(static_cast<int16_t>(x + k), static_cast<int16_t>(y), data[i + 3] % 16);
    }
}

static void CheckSurfacePng(const uint8_t* data, size_t size) {
    PaintSurface(data, size);
    std::vector<uint8_t> bytes, rgba;
    Require(SurfacePng(bytes), "the surface PNG was not made");
    int width = 0, height = 0;
    Require(Decode(bytes, width, height, rgba), "libpng refused the surface PNG");
    Require(width == ScreenWidth && height == ScreenHeight, "the surface PNG has another size");
    const uint8_t* pixels = SurfacePixels();
    for (size_t i = 0; i < size_t{ScreenWidth} * ScreenHeight; i++) {
        // A surface pixel is an index into the palette, whose entries hold red in bits 16..23,
        // green in 8..15 and blue in 0..7.
        const uint32_t colour = PaletteRgb[pixels[i]];
        Require(rgba[4 * i] == (colour >> 16 & 0xFF) && rgba[4 * i + 1] == (colour >> 8 & 0xFF) &&
                    rgba[4 * i + 2] == (colour & 0xFF) && rgba[4 * i + 3] == 0xFF,
                "a surface pixel came back another colour");
    }
}

// A picture of up to 64 x 64 straight from the bytes; a count that does not fit is refused.
static void CheckRgbaPng(const uint8_t* data, size_t size) {
    if (size < 3) return;
    const int width = 1 + data[0] % 64, height = 1 + data[1] % 64;
    const bool exact = data[2] % 8 != 0;
    // The other count can still fit by chance: a 1 x 1 picture needs 4 bytes, and size 7 gives (7
    // - 3) % 257 = 4. The check below therefore compares real sizes, not exact.
    std::vector<uint8_t> pixels(exact ? size_t(width) * height * 4 : (size - 3) % 257);
    // The input bytes repeat to fill the picture; with none left after the three header bytes it
    // is all zeros, which also avoids a modulo by zero.
    for (size_t i = 0; i < pixels.size(); i++) pixels[i] = size > 3 ? data[3 + i % (size - 3)] : 0;
    std::vector<uint8_t> bytes, rgba;
    const bool made = RgbaPng(pixels, width, height, bytes);
    Require(made == (pixels.size() == size_t(width) * height * 4), "RgbaPng took a wrong count");
    if (!made) return;
    int w = 0, h = 0;
    Require(Decode(bytes, w, h, rgba), "libpng refused the RGBA PNG");
    Require(w == width && h == height, "the RGBA PNG has another size");
    // Alpha comes from the input too, so the colour of a fully transparent pixel must also
    // survive.
    Require(rgba == pixels, "an RGBA pixel came back changed");
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Runs once, before the first input, because PaintSurface draws without setting up graphics
    // itself.
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The low bit of the first byte picks the check, and that byte is not passed on. Empty input
    // checks nothing.
    if (size > 0 && data[0] & 1)
        CheckSurfacePng(data + 1, size - 1);
    else if (size > 0)
        CheckRgbaPng(data + 1, size - 1);
    return 0;
}
