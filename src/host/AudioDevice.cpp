/*
 * Moves sound from a pull callback to SDL, or discards it when no device is open. With a device,
 * SDL's thread calls Fill whenever it needs a buffer; without one, the owner must call Advance
 * regularly to keep the source running. A device id of 0 marks the second mode, and every failed
 * step of opening ends there.
 */
#include "host/AudioDevice.h"

#include "base/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace korvel {
namespace {

bool SoundServerOrCardPresent() {
    std::error_code error;
    // The error_code overload makes a failed lookup count as absent instead of throwing.
    if (std::filesystem::exists("/dev/snd", error) || std::getenv("PULSE_SERVER")) {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && (std::filesystem::exists(std::filesystem::path(runtime) / "pulse" / "native", error) ||
                       std::filesystem::exists(std::filesystem::path(runtime) / "pipewire-0", error));
}

} // namespace

AudioDevice::AudioDevice(AudioPull pullFrom, bool useDevice) : pull(std::move(pullFrom)) {
    if (!useDevice) {
        return;
    }
    if (!SoundServerOrCardPresent()) {
        // Spares the log the sound library's own complaints about a missing card.
        Log::Info("No sound device (no sound card or sound server): mixing on without one");
        return;
    }
    // Has to come before the init, or SDL may install its own handlers for SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("No sound device ({}): mixing on without one", SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = Channels;
    wanted.samples = 1024;
    wanted.callback = [](void* self, Uint8* stream, int bytes) { Fill(self, stream, bytes); };
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No format changes are allowed, so SDL converts where the hardware differs and Fill can rely
    // on 48 kHz stereo floats.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        Log::Info("No sound device ({}): mixing on without one", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens devices paused; the callbacks begin here, after pull has been set.
    SDL_PauseAudioDevice(device, 0);
}

AudioDevice::~AudioDevice() {
    if (device != 0) {
        // Closing ends the callbacks, so it must happen before the members, pull among them, are
        // destroyed.
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::Fill(void* self, std::uint8_t* stream, int bytes) {
    auto* audio = static_cast<AudioDevice*>(self);
    // Silence first, for whatever the pull leaves unwritten.
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    if (audio->pull) {
        // A stereo float frame is 8 bytes, so a buffer of 8192 bytes asks for 1024 frames.
        audio->pull(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * Channels));
    }
}

void AudioDevice::Advance(double seconds) {
    if (device != 0 || !pull) {
        return;
    }
    owedFrames += seconds * SampleRate;
    // Only whole frames are pulled and the fraction is carried over: 0.01667 seconds owes 800.16
    // frames, so 800 go now and 0.16 waits. Without the carry the sound would slowly fall behind.
    const int frames = static_cast<int>(owedFrames);
    if (frames <= 0) {
        return;
    }
    owedFrames -= frames;
    scratch.assign(static_cast<std::size_t>(frames) * Channels, 0.0f);
    pull(scratch.data(), frames);
}

} // namespace korvel
