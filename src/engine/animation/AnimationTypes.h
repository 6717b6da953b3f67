#pragma once

namespace korvel {

class TypeRegistry;

/// Registers Animator (allowed in scene packages) and the loaders of JSON clips and controllers
/// from resources. The app also adds an AnimationSystem to the engine.
void RegisterAnimationTypes(TypeRegistry& types);

} // namespace korvel
