// gif_fuzz.cpp -- the GIF writer: frames from the fuzz bytes, read back by giflib and composed
#include "fuzz/require.h"
#include "platform/surface/palette.h"
#include "tools/board/gif.h"

#include <gif_lib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// Builds a few small frames from the fuzz bytes, encodes them as an animated GIF in memory, then
// has giflib decode it and compares size, palette, delays and pixels with what went in. The first
// three input bytes choose width, height and delay; the rest drive MakeFrames. During decoding
// ReadBytes serves giflib from a Reader, which only refers to the encoded bytes, so they must
// outlive it.
struct Reader {
    const std::vector<uint8_t>& Bytes;
    size_t At = 0;
};

static int ReadBytes(GifFileType* file, GifByteType* into, int count) {
    auto* reader = static_cast<Reader*>(file->UserData);
    // At never passes the end, so the subtraction cannot wrap; a request beyond the end gets a
    // short count, which giflib takes as a failed read.
    const size_t n =
        std::min<size_t>(static_cast<size_t>(count), reader->Bytes.size() - reader->At);
    std::memcpy(into, reader->Bytes.data() + reader->At, n);
    reader->At += n;
    return static_cast<int>(n);
}

// Frames made from the bytes: each changes a few runs of pixels of the one before, or none.
static std::vector<FrameType> MakeFrames(const uint8_t* data, size_t size, int width, int height) {
    std::vector<FrameType> frames;
    FrameType frame{width, height, std::vector<uint8_t>(size_t(width) * height, 0)};
    size_t i = 0;
    while (i < size && frames.size() < 12) {
        const int changes = data[i++] % 5;
        // A change takes four bytes: offset low, offset high, length, colour. With fewer left the
        // loop stops, and the outer one reads them as further change counts.
        for (int c = 0; c < changes && i + 3 < size; c++, i += 4) {
            const size_t at = (data[i] | data[i + 1] << 8) % frame.Pixels.size();
            // In a 10 by 10 frame, offset bytes 0x10 and 0x01 give 272 % 100 = 72; a length byte
            // of 31 asks for 32 pixels and is cut to the 28 left.
            const size_t n  = std::min<size_t>(1 + data[i + 2] % 32, frame.Pixels.size() - at);
            std::memset(frame.Pixels.data() + at, data[i + 3] % 16, n);
        }
        frames.push_back(frame);
    }
    // A three-byte input leaves nothing to build from, yet CheckReadBack needs frames[0].
    if (frames.empty()) frames.push_back(frame);
    return frames;
}

static void CheckPalette(const ColorMapObject* map) {
    Require(map && map->ColorCount == 16, "the palette is not the sixteen colours");
    for (int c = 0; c < 16; c++)
        Require(map->Colors[c].Red == (PaletteRgb[c] >> 16 & 0xFF) &&
                    map->Colors[c].Green == (PaletteRgb[c] >> 8 & 0xFF) &&
                    map->Colors[c].Blue == (PaletteRgb[c] & 0xFF),
                "a palette colour differs");
}

// Every image drawn over the canvas, as a viewer does with frames that are not disposed of:
// after each the canvas is that frame.
static void CheckReadBack(const std::vector<uint8_t>& bytes, const std::vector<FrameType>& frames,
                          int delay) {
    Reader reader{bytes};
    int error         = 0;
    GifFileType* file = DGifOpen(&reader, ReadBytes, &error);
    Require(file != nullptr, "giflib cannot open the GIF");
    Require(DGifSlurp(file) == GIF_OK, "giflib cannot read the GIF");
    Require(file->SWidth == frames[0].Width && file->SHeight == frames[0].Height,
            "the screen has another size");
    CheckPalette(file->SColorMap);
    Require(file->ImageCount == static_cast<int>(frames.size()), "a frame is missing or added");
    std::vector<uint8_t> canvas(frames[0].Pixels.size(), 0);
    for (int n = 0; n < file->ImageCount; n++) {
        const SavedImage& image = file->SavedImages[n];
        const GifImageDesc& box = image.ImageDesc;
        // Checked before the copy, which would otherwise write outside canvas.
        Require(box.Left >= 0 && box.Top >= 0 && box.Left + box.Width <= file->SWidth &&
                    box.Top + box.Height <= file->SHeight,
                "a frame's rectangle leaves the screen");
        // Pixels outside the rectangle keep the earlier frames' values, so a change the writer
        // left out of it shows in the comparison below.
        for (int y = 0; y < box.Height; y++)
            for (int x = 0; x < box.Width; x++)
                canvas[size_t(box.Top + y) * file->SWidth + box.Left + x] =
                    image.RasterBits[size_t(y) * box.Width + x];
        GraphicsControlBlock control{};
        Require(DGifSavedExtensionToGCB(file, n, &control) == GIF_OK, "a frame has no delay");
        Require(control.DelayTime == delay, "a frame has another delay");
        Require(canvas == frames[n].Pixels, "a frame came back changed");
    }
    DGifCloseFile(file, &error);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const int width = 1 + data[0] % 96, height = 1 + data[1] % 96, delay = data[2];
    const std::vector<FrameType> frames = MakeFrames(data + 3, size - 3, width, height);
    GifAnimation gif;
    Require(GifStart(gif, width, height, delay), "the GIF was not started");
    for (const FrameType& frame : frames) Require(GifAddFrame(gif, frame), "a frame was refused");
    // Offered between the last good frame and GifFinish, so that a frame stored in spite of the
    // refusal would show in the count read back.
    FrameType wrong{width + 1, height, std::vector<uint8_t>(size_t(width + 1) * height, 0)};
    Require(!GifAddFrame(gif, wrong), "a frame of another size was taken");
    Require(GifFinish(gif), "the GIF was not finished");
    CheckReadBack(gif.Bytes, frames, delay);
    return 0;
}
