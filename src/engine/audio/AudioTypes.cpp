/*
 * Makes audio known to the engine: the source component goes into the type registry, and a loader
 * turns a resource path into a decoded clip, passing on read and decode errors as failures.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/assets/AssetFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/TypeRegistry.h"

namespace korvel {

void RegisterAudioTypes(TypeRegistry& types) {
    types.Register<AudioSource>("AudioSource").AllowInPackages();
    // Built-in sounds and those of a mounted scene package alike.
    Resources::RegisterLoader(typeid(AudioClip), [](std::string_view path) -> Result<std::shared_ptr<Asset>> {
        auto bytes = AssetFiles::Read(path, {".mp3", ".wav", ".ogg", ""});
        if (!bytes) {
            return Failure{"no sound \"" + std::string(path) + "\": " + bytes.Error()};
        }
        // The clip is then named after the last path segment: "ui/click" gives "click". Without a
        // slash, npos + 1 wraps to 0 and the whole path is kept.
        auto clip = AudioClip::Decode(*bytes, std::string(path));
        if (!clip) {
            return Failure{clip.Error()};
        }
        (*clip)->name = std::string(path.substr(path.find_last_of('/') + 1));
        return std::shared_ptr<Asset>(*clip);
    });
}

} // namespace korvel
