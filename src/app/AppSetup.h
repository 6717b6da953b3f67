#pragma once

#include "app/CommandLine.h"
#include "host/java/AndroidClasses.h"

#include <memory>

namespace korvel {

class Engine;
class RenderSurface;

/// How the app is run.
struct AppRun {
    /// korvel-drive: each frame's recognition is part of that frame, and a video camera shows
    /// exactly the picture due, so that runs repeat exactly.
    bool driven = false;
    /// A window shows the screen: the virtual room's keys are shown on the first start.
    bool window = false;
    /// The window's share chooser; none logs what would be shared.
    ShareChooser shareChooser;
};

/// Everything `korvel` and `korvel-drive` share once the phone is the engine's first system:
/// registered types, the engine's systems (the renderer drawing through `surface`, or headless
/// when it is null; the camera of --camera and the device file's AR service; the AR session),
/// the first scene. The last system added marks the end of drawing for frame statistics.
void SetUpApp(Engine& engine, const AppOptions& options, std::unique_ptr<RenderSurface> surface, AppRun run);

} // namespace korvel
