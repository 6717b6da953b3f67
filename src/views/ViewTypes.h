#pragma once

namespace korvel {
class TypeRegistry;
}

namespace Korvel {

/// Registers the content views under "Korvel.Views." + the content kind they show, which is how
/// the content controller adds them, and the picture loader.
void RegisterViewTypes(korvel::TypeRegistry& types);

} // namespace Korvel
