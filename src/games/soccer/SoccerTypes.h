#pragma once

namespace korvel {
class TypeRegistry;
}

namespace PlunSoccer {

/// The penalty game's components, all allowed in scene packages.
void RegisterSoccerTypes(korvel::TypeRegistry& types);

} // namespace PlunSoccer
