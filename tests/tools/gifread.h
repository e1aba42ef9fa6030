// gifread.h -- an animated GIF read back with giflib, each frame as a viewer shows it
#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <string>
#include <vector>

// The animation as a viewer shows it: every frame drawn over the one before.
struct Animation {
    // Both stay 0, and Frames empty, when the file can't be opened or decoded, so a test sees the
    // failure in its size checks.
    int Width = 0, Height = 0;
    std::vector<std::vector<uint8_t>> Frames;
    std::vector<int> Delays; // hundredths of a second
    bool Loops = false;      // the application extension that asks for endless loops
    std::vector<uint32_t> Palette;
};

// The identifier alone sets Loops; the loop count in the data that follows it is not looked at.
inline void ReadExtensions(const SavedImage& image, Animation& animation) {
    for (int i = 0; i < image.ExtensionBlockCount; i++) {
        const ExtensionBlock& block = image.ExtensionBlocks[i];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::string(reinterpret_cast<char*>(block.Bytes), 11) == "NETSCAPE2.0")
            animation.Loops = true;
    }
}

inline Animation ReadAnimation(const std::string& path) {
    Animation animation;
    int error         = 0;
    GifFileType* file = DGifOpenFileName(path.c_str(), &error);
    if (!file) return animation;
    // Frames hold palette indices and Palette comes from the global colour map, so a file without
    // one gives the empty animation.
    if (DGifSlurp(file) != GIF_OK || !file->SColorMap) {
        DGifCloseFile(file, &error);
        return animation;
    }
    animation.Width  = file->SWidth;
    animation.Height = file->SHeight;
    for (int i = 0; i < file->SColorMap->ColorCount; i++) {
        const GifColorType& c = file->SColorMap->Colors[i];
        // Packed as 0xRRGGBB: red 255, green 128, blue 0 gives 0xFF8000.
        animation.Palette.push_back(uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue);
    }
    // One canvas serves all frames: an image smaller than the screen changes its own rectangle and
    // leaves the rest as the previous frame had it. The copy pushed below keeps earlier frames
    // from changing.
    std::vector<uint8_t> canvas(static_cast<size_t>(file->SWidth) * file->SHeight, 0);
    for (int n = 0; n < file->ImageCount; n++) {
        const SavedImage& image = file->SavedImages[n];
        const GifImageDesc& at  = image.ImageDesc;
        for (int y = 0; y < at.Height; y++)
            for (int x = 0; x < at.Width; x++)
                canvas[static_cast<size_t>(at.Top + y) * file->SWidth + at.Left + x] =
                    image.RasterBits[static_cast<size_t>(y) * at.Width + x];
        animation.Frames.push_back(canvas);
        GraphicsControlBlock control{};
        // A frame without a graphics control extension counts as delay 0, so Delays stays in step
        // with Frames.
        DGifSavedExtensionToGCB(file, n, &control);
        animation.Delays.push_back(control.DelayTime);
        ReadExtensions(image, animation);
    }
    DGifCloseFile(file, &error);
    return animation;
}
