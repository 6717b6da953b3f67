#pragma once

namespace korvel {
class TypeRegistry;
}

namespace Korvel {

/// Registers the menu's screens and onboarding under their names ("Korvel.MenuController", ...).
void RegisterUiTypes(korvel::TypeRegistry& types);

} // namespace Korvel
