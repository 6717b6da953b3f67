#pragma once

#include "app/CommandLine.h"

#include <memory>

namespace korvel {

class Engine;
class RenderSurface;

/// Everything `korvel` and `korvel-drive` share once the phone is the engine's first system:
/// registered types, the engine's systems (the renderer drawing through `surface`, or headless
/// when it is null), the first scene. The last system added marks the end of drawing for frame
/// statistics.
void SetUpApp(Engine& engine, const AppOptions& options, std::unique_ptr<RenderSurface> surface);

} // namespace korvel
