/*
 * Binds the VideoPlayer class to its name in the registry passed in.
 */
#include "engine/video/VideoTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/video/VideoPlayer.h"

namespace korvel {

void RegisterVideoTypes(TypeRegistry& types) {
    types.Register<VideoPlayer>("VideoPlayer").AllowInPackages();
}

} // namespace korvel
