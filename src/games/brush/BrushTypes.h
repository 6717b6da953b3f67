#pragma once

namespace korvel {
class TypeRegistry;
}

namespace Korvel {

/// Registers the 3-D brush's behaviour and the components of its tool panel.
void RegisterBrushTypes(korvel::TypeRegistry& types);

} // namespace Korvel
