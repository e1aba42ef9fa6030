// sdl_sound.cpp -- the tone generator: a square wave on the audio device, or silence
#include "platform/hosts/sdl/sdl_host.h"
#include "platform/interface/host.h"

#include <SDL.h>

#include <atomic>

constexpr int SampleRate     = 44100;
constexpr int16_t Loudness   = 6000; // well below full scale: a beep, not a blast
constexpr uint16_t BlockSize = 512;  // samples a callback, about 12 ms
constexpr uint32_t TailMs    = 250;  // silence before a rest closes the device: the tone's
                                     // last blocks still play meanwhile
constexpr int ToneWaitMs = 16;       // a rest while a tone sounds polls once a frame

static SDL_AudioDeviceID Device = 0;
static bool DeviceTried         = false;
static std::atomic<uint32_t> Step{0}; // phase step of the tone; 0 is silence
static uint32_t Phase        = 0;     // touched by the audio thread only
static uint32_t QuietSinceMs = 0;     // when the tone last went silent

uint32_t SdlToneStep(uint16_t hz, int rate) {
    return static_cast<uint32_t>((static_cast<uint64_t>(hz) << 32) / static_cast<uint64_t>(rate));
}

void SdlSquareWave(int16_t* samples, int count, uint32_t step, uint32_t& phase) {
    if (step == 0) phase = 0; // the next tone starts at the beginning of a period
    for (int i = 0; i < count; i++) {
        if (step == 0) {
            samples[i] = 0;
            continue;
        }
        samples[i] = (phase & 0x80000000u) != 0 ? -Loudness : Loudness;
        phase += step;
    }
}

static void FillAudio(void*, Uint8* stream, int bytes) {
    SdlSquareWave(reinterpret_cast<int16_t*>(stream), bytes / 2, Step.load(), Phase);
}

// Opened at the first tone: a run that never beeps never touches the sound system, and
// a machine without a device stays silent, the audio library's complaints unheard.
static bool TryOpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq     = SampleRate;
    want.format   = AUDIO_S16SYS;
    want.channels = 1;
    want.samples  = BlockSize;
    want.callback = FillAudio;
    Device        = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (Device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

static void OpenDevice() {
    DeviceTried     = true;
    const int saved = SdlQuietBegin();
    const bool open = TryOpenDevice();
    SdlQuietEnd(saved);
    if (open) SDL_PauseAudioDevice(Device, 0);
}

void HostTone(uint16_t hz) {
    if (hz != 0 && !DeviceTried) OpenDevice();
    if (hz == 0 && Step.load() != 0) QuietSinceMs = SDL_GetTicks();
    Step.store(hz == 0 ? 0 : SdlToneStep(hz, SampleRate));
}

// The device's thread wakes for every block, silent or not: at rest it is closed, and the
// next tone opens it again.
int SdlSoundSettleMs() {
    if (Device == 0) return 0;
    if (Step.load() != 0) return ToneWaitMs;
    const uint32_t quiet = SDL_GetTicks() - QuietSinceMs;
    if (quiet < TailMs) return static_cast<int>(TailMs - quiet);
    SdlSoundClose();
    return 0;
}

void SdlSoundClose() {
    if (Device != 0) {
        SDL_CloseAudioDevice(Device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Device      = 0;
    DeviceTried = false;
    Step.store(0);
}
