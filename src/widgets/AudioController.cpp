/*
 * Plays a built-in sound by turning its enum value into a resource path, fetching the clip through
 * a cache and starting it on a throwaway scene object. The enum value doubles as the cache index,
 * so a repeated sound skips the load. Nothing is handed back to the caller: the holder's removal
 * is already scheduled before playback starts.
 */
#include "widgets/AudioController.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"

#include <array>
#include <memory>
#include <string>

namespace Korvel {

using namespace korvel;

namespace {

struct ClipCache {
    std::array<std::shared_ptr<AudioClip>, 3> clips;
};

std::shared_ptr<AudioClip> loadClipFromResources(AudioController::AudioType audioType) {
    const std::string path = std::string(AudioController::audioClipsPath) +
                             DescribeEnum(audioType).Name(static_cast<int>(audioType));
    auto clip = Resources::Load<AudioClip>(path);
    if (!clip) {
        Log::Error("The sound {} is missing from the built-in resources: {}", path, clip.Error());
        return nullptr;
    }
    return *clip;
}

AudioSource* createAudioSourceObject(const std::shared_ptr<AudioClip>& clip) {
    Scene& scene = Engine::Current().GetScene();
    GameObject* holder = scene.CreateObject("AudioSourceObject");
    auto* source = holder->AddComponent<AudioSource>();
    source->PlayOnAwake = false;
    source->Loop = false;
    source->Clip = clip;
    // A 2 s clip keeps its holder for 2.1 s. The clip is dereferenced here, so it must not be
    // null.
    scene.Destroy(holder, clip->Length() + 0.1f);
    return source;
}

} // namespace

void AudioController::PlayAudioClip(AudioType audioType, float volume) {
    const auto index = static_cast<std::size_t>(audioType);
    auto& cache = Static<ClipCache>();
    // A negative value wraps to a huge index and is dropped here too. A new AudioType value needs
    // another slot in ClipCache, or it stays silent.
    if (index >= cache.clips.size()) {
        return;
    }
    // A failed load is tried again at the next call.
    if (!cache.clips[index]) {
        cache.clips[index] = loadClipFromResources(audioType);
    }
    if (const auto& clip = cache.clips[index]) {
        AudioSource* source = createAudioSourceObject(clip);
        source->Volume = volume;
        source->Play();
    }
}

} // namespace Korvel
