#pragma once

namespace korvel {
class TypeRegistry;
}

namespace Korvel {

/// Registers the menu's widgets under their names ("Korvel.UIButton", ...), for templates.
void RegisterWidgetTypes(korvel::TypeRegistry& types);

} // namespace Korvel
