// script_shot.cpp -- the surface written as an indexed PNG with the sixteen colours
#include "platform/graph.h"
#include "platform/script/script_host.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

struct PaletteColour {
    uint8_t Red, Green, Blue;
};

// clang-format off
static const PaletteColour Palette[16] = {
    // red   green blue
    {0x00, 0x00, 0x00}, // 0 black
    {0x00, 0x00, 0xAA}, // 1 blue
    {0x00, 0xAA, 0x00}, // 2 green
    {0x00, 0xAA, 0xAA}, // 3 cyan
    {0xAA, 0x00, 0x00}, // 4 red
    {0xAA, 0x00, 0xAA}, // 5 magenta
    {0xAA, 0x55, 0x00}, // 6 brown
    {0xAA, 0xAA, 0xAA}, // 7 light grey
    {0x55, 0x55, 0x55}, // 8 dark grey
    {0x55, 0x55, 0xFF}, // 9 light blue
    {0x55, 0xFF, 0x55}, // 10 light green
    {0x55, 0xFF, 0xFF}, // 11 light cyan
    {0xFF, 0x55, 0x55}, // 12 light red
    {0xFF, 0x55, 0xFF}, // 13 light magenta
    {0xFF, 0xFF, 0x55}, // 14 yellow
    {0xFF, 0xFF, 0xFF}, // 15 white
};
// clang-format on

static void ShotError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

static void ShotWarning(png_structp, png_const_charp) {}

// No C++ object with a destructor may live across the setjmp: libpng jumps back over it.
static bool WritePng(FILE* file, png_bytep* rows, std::string* message) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, message, ShotError, ShotWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_color colours[16];
    for (int i = 0; i < 16; ++i) colours[i] = {Palette[i].Red, Palette[i].Green, Palette[i].Blue};
    png_init_io(png, file);
    png_set_IHDR(png, info, ScreenWidth, ScreenHeight, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool ScriptWriteShot(const char* path, std::string& error) {
    FILE* file = std::fopen(path, "wb");
    if (!file) {
        error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    png_bytep rows[ScreenHeight];
    const uint8_t* pixels = SurfacePixels();
    for (int y = 0; y < ScreenHeight; ++y)
        rows[y] = const_cast<png_bytep>(pixels + static_cast<size_t>(y) * ScreenWidth);
    std::string message;
    bool written = WritePng(file, rows, &message);
    if (std::fclose(file) != 0 && written) {
        written = false;
        message = std::strerror(errno);
    }
    if (!written) {
        error = std::string("cannot write ") + path + ": " +
                (message.empty() ? "out of memory" : message);
        std::remove(path);
    }
    return written;
}
