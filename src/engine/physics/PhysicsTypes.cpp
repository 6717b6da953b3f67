/*
 * Registers the physics components by name, and a loader that turns a path into a material. The
 * loader reads the text, parses it with PhysicsMaterial::FromJson and hands on the error of the
 * stage that failed.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/assets/AssetFiles.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TypeRegistry.h"

#include <fmt/format.h>

namespace korvel {

void RegisterPhysicsTypes(TypeRegistry& types) {
    types.Register<Rigidbody>("Rigidbody").AllowInPackages();
    // The base Collider is registered without AllowInPackages, unlike the concrete shapes below.
    types.Register<Collider>("Collider");
    types.Register<BoxCollider>("BoxCollider").AllowInPackages();
    types.Register<SphereCollider>("SphereCollider").AllowInPackages();
    types.Register<CapsuleCollider>("CapsuleCollider").AllowInPackages();
    types.Register<MeshCollider>("MeshCollider").AllowInPackages();
    Resources::RegisterLoader(typeid(PhysicsMaterial),
                              [](std::string_view path) -> Result<std::shared_ptr<Asset>> {
                                  auto text = AssetFiles::Read(path, {".json", ""});
                                  if (!text) {
                                      return Failure{text.Error()};
                                  }
                                  auto material = PhysicsMaterial::FromJson(*text, path);
                                  if (!material) {
                                      return Failure{material.Error()};
                                  }
                                  // Loaders return the base type Asset, so the shared pointer is
                                  // converted; both pointers share the one material.
                                  return std::shared_ptr<Asset>(*material);
                              });
}

} // namespace korvel
