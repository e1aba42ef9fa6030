// minimal.cpp -- life50-minimal-window [SCALE]: the least an SDL program does to show a 640 x 480
// picture at a whole-number scale and present it 60 times a second, to measure the window
// against (a measurement tool, not a product). Ends on a close or SIGTERM.
#include <SDL.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
volatile std::sig_atomic_t Stop = 0;
uint8_t Picture[640 * 480];
uint32_t Colours[16];
void OnTerm(int) {
    Stop = 1;
}
} // namespace

int main(int argc, char** argv) {
    const int scale = argc > 1 ? std::atoi(argv[1]) : 1;
    std::signal(SIGTERM, OnTerm);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          640 * scale, 480 * scale, 0);
    if (window == nullptr) return 1;
    for (uint32_t i = 0; i < 16; ++i) Colours[i] = i * 0x111111;
    for (size_t i = 0; i < sizeof Picture; ++i) Picture[i] = uint8_t(i / 640 % 16);
    uint32_t frame = 0, next = SDL_GetTicks();
    while (!Stop) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) Stop = 1;
        // A picture of 16 colours that changes every frame, converted into the window at
        // the scale, each row once and copied down: what a program showing a new picture
        // each frame does at the least.
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface == nullptr || surface->format->BytesPerPixel != 4) return 1;
        Picture[frame % sizeof Picture] ^= 1;
        auto* to = static_cast<uint8_t*>(surface->pixels);
        if (surface->w < 640 * scale || surface->h < 480 * scale) return 1;
        for (int y = 0; y < 480; ++y) {
            auto* row           = reinterpret_cast<uint32_t*>(to);
            const uint8_t* from = Picture + 640 * y;
            if (scale == 2)
                for (int x = 0; x < 640; ++x) {
                    const uint64_t pair = Colours[from[x] & 15] * 0x100000001ull;
                    std::memcpy(row + 2 * x, &pair, 8);
                }
            else
                for (int x = 0; x < 640 * scale; ++x) row[x] = Colours[from[x / scale] & 15];
            for (int k = 1; k < scale; ++k)
                std::memcpy(to + k * surface->pitch, to, size_t(4 * 640 * scale));
            to += scale * surface->pitch;
        }
        SDL_UpdateWindowSurface(window);
        ++frame;
        next += 1000 / 60 + (frame % 3 != 0 ? 1 : 0); // 17, 17, 16 ms: 60 a second
        const uint32_t now = SDL_GetTicks();
        if (int32_t(next - now) > 0)
            SDL_Delay(next - now);
        else
            next = now;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
