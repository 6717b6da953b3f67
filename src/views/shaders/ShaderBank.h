#pragma once

#include "views/shaders/ShaderProperties.h"

#include <string>
#include <vector>

namespace Korvel::Utils {

/// The table of the app's own shaders that content records may name, in a fixed order. Kept per
/// engine; written from the main thread only.
class ShaderBank {
public:
    /// Builds the table anew, replacing whatever was set before.
    static void Init();
    static std::vector<ShaderProperties>& Shaders();
    static void SetShaders(std::vector<ShaderProperties> shaders);
    /// The entry named exactly `name`; null when the table has none.
    static const ShaderProperties* Find(const std::string& name);
};

} // namespace Korvel::Utils
