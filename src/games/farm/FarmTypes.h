#pragma once

namespace korvel {
class TypeRegistry;
}

namespace Korvel::Farm {

/// The farm game's components, all of which its scene packages may create.
void RegisterFarmTypes(korvel::TypeRegistry& types);

} // namespace Korvel::Farm
