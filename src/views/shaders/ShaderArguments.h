#pragma once

#include <optional>
#include <string>

namespace korvel {
class Material;
}

namespace Korvel::Utils {

/// Writes one argument of a content shader record into a material: a value starting with "#" is
/// an HTML colour (#RGB, #RGBA, #RRGGBB or #RRGGBBAA; one that does not read sets clear black),
/// anything else a number. False, with the reason, when the value is missing or not a number.
bool ApplyShaderArgument(korvel::Material& material, const std::string& property,
                         const std::optional<std::string>& argument, std::string& reason);

} // namespace Korvel::Utils
