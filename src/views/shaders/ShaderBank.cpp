/*
 * Holds the table of shader names and their properties, with lookups by exact name. Init fills the
 * table through SetShaders, and Find searches what Shaders returns, so the three share one stored
 * vector.
 */
#include "views/shaders/ShaderBank.h"

#include "base/Statics.h"

namespace Korvel::Utils {

namespace {

using Type = ShaderProperties::PropertyType;

// Reached through Static, so the table is not an ordinary global.
struct Table {
    std::vector<ShaderProperties> shaders;
};

// Shared by the two green screen entries, which therefore offer the same properties; Init copies
// the list into each.
const std::vector<ShaderProperties::Prop> KeyedProps = {{"MainColor", Type::Color, "1, 1, 1, 1"},
                                                        {"_MainTex", Type::TexEnv, "0"},
                                                        {"ReplaceColor", Type::Color, "0, 0.9, 0, 1"},
                                                        {"Sensitivity", Type::Range, "0.25"},
                                                        {"Smoothing", Type::Range, "0.03"}};

} // namespace

// The pointer leads into Properties and lasts until that vector changes. With duplicate names the
// first one wins.
const ShaderProperties::Prop* ShaderProperties::FindProperty(const std::string& name) const {
    for (const Prop& property : Properties) {
        if (property.Name == name) {
            return &property;
        }
    }
    return nullptr;
}

void ShaderBank::Init() {
    const ShaderProperties::Prop mainColor{"MainColor", Type::Color, "1, 1, 1, 1"};
    const ShaderProperties::Prop mainTexture{"_MainTex", Type::TexEnv, "0"};
    // Replacing the table ends the life of the old entries, so pointers from an earlier Find must
    // not be kept across this call.
    SetShaders({
        {"Transparent", {mainColor, mainTexture}},
        {"Outline", {mainTexture, {"Weight", Type::Range, "0"}, {"OutlineColor", Type::Color, "1, 1, 1, 1"}}},
        {"AlphaCutout", {mainColor, mainTexture}},
        {"UnlitAlphaCutout", {mainColor, mainTexture}},
        {"Unlit", {mainTexture}},
        {"Diffuse", {mainTexture, {"Smoothness", Type::Range, "0.5"}, {"Metallic", Type::Range, "0"}}},
        {"UnlitTransparent", {mainTexture}},
        {"Glow",
         {{"ColorTint", Type::Color, "1, 1, 1, 1"},
          mainTexture,
          {"BumpMap", Type::TexEnv, "0"},
          {"RimColor", Type::Color, "1, 1, 1, 1"},
          {"RimPower", Type::Range, "1"}}},
        {"GreenScreen", KeyedProps},
        {"UnlitGreenScreen", KeyedProps},
    });
}

// The reference is writable; adding an entry through it can move the others and break pointers
// from Find.
std::vector<ShaderProperties>& ShaderBank::Shaders() {
    return korvel::Static<Table>().shaders;
}

void ShaderBank::SetShaders(std::vector<ShaderProperties> shaders) {
    korvel::Static<Table>().shaders = std::move(shaders);
}

const ShaderProperties* ShaderBank::Find(const std::string& name) {
    for (const ShaderProperties& entry : Shaders()) {
        if (entry.ShaderName == name) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace Korvel::Utils
