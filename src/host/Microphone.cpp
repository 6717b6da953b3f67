/*
 * Opens SDL's default capture device and passes its samples to a sink on the sound thread until
 * the object is destroyed.
 */
#include "host/Microphone.h"

#include "base/Log.h"

#include <SDL.h>

namespace korvel {

std::unique_ptr<Microphone> Microphone::Open(MicrophoneSink sink) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("No microphone ({}): the recording is silent", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Microphone> microphone(new Microphone(std::move(sink)));
    SDL_AudioSpec wanted{};
    wanted.freq = SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = Channels;
    wanted.samples = 1024;
    wanted.callback = [](void* self, Uint8* stream, int bytes) {
        // Bytes become frames: 4096 bytes of mono floats are 1024 frames.
        static_cast<Microphone*>(self)->sink(reinterpret_cast<const float*>(stream),
                                             bytes / static_cast<int>(sizeof(float) * Channels));
    };
    wanted.userdata = microphone.get();
    SDL_AudioSpec obtained{};
    // Allowing no changes makes SDL convert to the wanted format, so the sink can rely on it.
    microphone->device = SDL_OpenAudioDevice(nullptr, 1, &wanted, &obtained, 0);
    if (microphone->device == 0) {
        Log::Info("No microphone ({}): the recording is silent", SDL_GetError());
        // Balances the init above; the destructor skips this when no device was opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused, so samples start here.
    SDL_PauseAudioDevice(microphone->device, 0);
    return microphone;
}

Microphone::~Microphone() {
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

} // namespace korvel
