#pragma once

namespace korvel {

class TypeRegistry;

/// Registers VideoPlayer (allowed in scene packages).
void RegisterVideoTypes(TypeRegistry& types);

} // namespace korvel
