#pragma once

#include "app/CommandLine.h"

namespace korvel {

class Engine;

/// Everything `korvel` and `korvel-drive` share once the phone is the engine's first system:
/// registered types, the engine's systems, the first scene. The last system added marks the end
/// of drawing for frame statistics.
void SetUpApp(Engine& engine, const AppOptions& options);

} // namespace korvel
