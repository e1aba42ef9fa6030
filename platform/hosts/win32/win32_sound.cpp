// win32_sound.cpp -- the tone generator: a square wave looping on waveOut, or silence
#include "platform/hosts/win32/win32_host.h"
#include "platform/interface/host.h"

#include <windows.h>

#include <mmsystem.h>

#include <vector>

constexpr DWORD SampleRate   = 44100;
constexpr int16_t Loudness   = 6000;  // well below full scale: a beep, not a blast
constexpr DWORD LoopSamples  = 22050; // half a second of wave, played over and over
constexpr DWORD ForeverLoops = 0xFFFFFFFF;

static HWAVEOUT Device  = nullptr;
static bool DeviceTried = false;
static WAVEHDR Block    = {};
static std::vector<int16_t> Samples;

// Opened at the first tone: a machine without a sound device stays silent, and says nothing.
static void OpenDevice() {
    DeviceTried = true;
    if (waveOutGetNumDevs() == 0) return;
    WAVEFORMATEX format{};
    format.wFormatTag      = WAVE_FORMAT_PCM;
    format.nChannels       = 1;
    format.nSamplesPerSec  = SampleRate;
    format.wBitsPerSample  = 16;
    format.nBlockAlign     = 2;
    format.nAvgBytesPerSec = SampleRate * 2;
    if (waveOutOpen(&Device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR)
        Device = nullptr;
}

// Whole periods only, so that the loop joins without a click.
static void FillWave(uint16_t hz) {
    const DWORD period = SampleRate / hz < 2 ? 2 : SampleRate / hz;
    const DWORD count  = LoopSamples / period * period;
    Samples.assign(count, 0);
    for (DWORD i = 0; i < count; ++i) Samples[i] = i % period < period / 2 ? Loudness : -Loudness;
}

static void Stop() {
    if (Device == nullptr || Block.lpData == nullptr) return;
    waveOutReset(Device);
    waveOutUnprepareHeader(Device, &Block, sizeof Block);
    Block = {};
}

void HostTone(uint16_t hz) {
    if (hz != 0 && !DeviceTried) OpenDevice();
    if (Device == nullptr) return;
    Stop();
    if (hz == 0) return;
    FillWave(hz);
    Block.lpData         = reinterpret_cast<LPSTR>(Samples.data());
    Block.dwBufferLength = static_cast<DWORD>(Samples.size() * sizeof(int16_t));
    Block.dwFlags        = WHDR_BEGINLOOP | WHDR_ENDLOOP;
    Block.dwLoops        = ForeverLoops;
    if (waveOutPrepareHeader(Device, &Block, sizeof Block) != MMSYSERR_NOERROR ||
        waveOutWrite(Device, &Block, sizeof Block) != MMSYSERR_NOERROR)
        Block = {};
}

void Win32SoundClose() {
    Stop();
    if (Device != nullptr) waveOutClose(Device);
    Device      = nullptr;
    DeviceTried = false;
}
