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
/// scene over.
class EngineShell final : public Component, public ShowsText {
public:
    static void Describe(Properties<EngineShell>& properties);
    std::string ShownText() const override { return Text; }

    std::string Text = "Korvel: the engine shell runs; the app itself is not built yet";
};

/// The types app/ registers (with those of the engine's libraries as they come).
void RegisterAppTypes(TypeRegistry& types);

/// Fills the first scene: a main camera clearing to the app's background, and the shell.
void BuildFirstScene(Scene& scene);

} // namespace korvel
