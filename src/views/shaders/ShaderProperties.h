#pragma once

#include <string>
#include <vector>

namespace Korvel::Utils {

/// One shader that content may ask for, with the properties its records may set. Only the names
/// are read; the types and defaults describe the shader for people and tools.
struct ShaderProperties {
    /// Numbered as content tools write them.
    enum class PropertyType { Color = 0, Vector = 1, Float = 2, Range = 3, TexEnv = 4 };

    struct Prop {
        std::string Name;
        PropertyType Type = PropertyType::Float;
        /// Colours as "r, g, b, a" in 0..1; textures as "0".
        std::string DefaultValue;
    };

    std::string ShaderName;
    std::vector<Prop> Properties;

    /// The property content may set under `name` (exact and case-sensitive); null when none.
    const Prop* FindProperty(const std::string& name) const;
};

} // namespace Korvel::Utils
