#pragma once

namespace korvel {

class TypeRegistry;

/// Registers Rigidbody and the colliders (allowed in scene packages), and the loader of physics
/// materials from JSON resources. The app also adds a PhysicsSystem to the engine.
void RegisterPhysicsTypes(TypeRegistry& types);

} // namespace korvel
