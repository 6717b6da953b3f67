#pragma once

namespace korvel {
class TypeRegistry;
}

namespace Korvel {

/// The launchers, actions, restrictions and helpers campaigns name, under their record names.
void RegisterBehaviourTypes(korvel::TypeRegistry& types);

} // namespace Korvel
