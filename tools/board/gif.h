// gif.h -- frames cut from the drawn surface and an animated GIF of them, built in memory
#pragma once

#include <cstdint>
#include <vector>

// One picture of palette indices, row after row.
struct FrameType {
    int Width  = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;
};

constexpr int FieldScaleDefault = 8; // the editing screen's own cells: 8 x 8 inside the grid

// The field of the editing screen in the surface (the red grid and the cells inside it), with
// each cell drawn scale x scale pixels and the grid lines one pixel, as on the screen.
FrameType FieldFrame(const uint8_t* surface, int scale);
// The whole surface (the picture view), every pixel scale x scale.
FrameType ScreenFrame(const uint8_t* surface, int scale);

// An animated GIF with the sixteen colours, looping for ever; frames after the first keep
// only the rectangle that changed. Bytes grows as frames are added.
struct GifAnimation {
    void* Gif = nullptr; // the encoder, while one is open
    std::vector<uint8_t> Bytes;
    FrameType Last;
    int DelayCentiseconds = 10;
};

bool GifStart(GifAnimation& gif, int width, int height, int delayCentiseconds);
bool GifAddFrame(GifAnimation& gif, FrameType frame); // the same size as the first
bool GifFinish(GifAnimation& gif);                    // the trailer; the bytes are whole
void GifAbandon(GifAnimation& gif);                   // frees an unfinished encoder
