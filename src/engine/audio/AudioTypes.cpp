#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/TypeRegistry.h"

namespace korvel {

void RegisterAudioTypes(TypeRegistry& types) {
    types.Register<AudioSource>("AudioSource").AllowInPackages();
    Resources::RegisterLoader(typeid(AudioClip), [](std::string_view path) -> Result<std::shared_ptr<Asset>> {
        const auto file = Resources::Locate(path, {".mp3", ".wav", ".ogg", ""});
        if (!file) {
            return Failure{"no built-in sound \"" + std::string(path) + "\""};
        }
        auto bytes = Resources::ReadBytes(path, {".mp3", ".wav", ".ogg", ""});
        if (!bytes) {
            return Failure{bytes.Error()};
        }
        auto clip = AudioClip::Decode(*bytes, file->string());
        if (!clip) {
            return Failure{clip.Error()};
        }
        (*clip)->name = std::string(path.substr(path.find_last_of('/') + 1));
        return std::shared_ptr<Asset>(*clip);
    });
}

} // namespace korvel
