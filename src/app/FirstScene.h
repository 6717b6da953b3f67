#pragma once

namespace korvel {

class Scene;
class TypeRegistry;

/// The types app/ registers (with those of the engine's libraries as they come).
void RegisterAppTypes(TypeRegistry& types);

/// Fills the first scene: the UI's event system and the app's root, which starts the rest.
void BuildFirstScene(Scene& scene);

} // namespace korvel
