#pragma once

namespace korvel {
class TypeRegistry;
}

namespace Korvel {

/// Registers the start-up, tracking and touch components under their names ("Korvel.TheKorvel").
void RegisterCoreTypes(korvel::TypeRegistry& types);

} // namespace Korvel
