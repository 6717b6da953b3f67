#pragma once

namespace korvel {
class TypeRegistry;
}

namespace Korvel {

/// Registers the content side's components under their names ("Korvel.ContentController", ...).
void RegisterContentTypes(korvel::TypeRegistry& types);

} // namespace Korvel
