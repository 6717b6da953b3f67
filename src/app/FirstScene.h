#pragma once

#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Inspection.h"
#include "engine/scene/Properties.h"

#include <string>

namespace korvel {

class Scene;
class TypeRegistry;

/// The app's background colour, behind everything it draws (sRGB).
inline constexpr Color AppBackground{0.071f, 0.094f, 0.153f, 1};

/// Says that what runs is the engine's shell, before the app's own start-up takes the first
/// scene over, and why the camera shows nothing when it cannot.
class EngineShell final : public Component, public ShowsText {
public:
    static void Describe(Properties<EngineShell>& properties);
    std::string ShownText() const override;

    std::string Text = "Korvel: the engine shell runs and shows the camera; the app itself is not built yet";
};

/// The types app/ registers (with those of the engine's libraries as they come).
void RegisterAppTypes(TypeRegistry& types);

/// Fills the first scene: the main camera as the AR camera, showing the phone's camera picture
/// (the app's background while there is none), the AR session started, and the shell.
void BuildFirstScene(Scene& scene);

} // namespace korvel
