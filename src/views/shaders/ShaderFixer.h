#pragma once

#include <memory>
#include <string>
#include <vector>

namespace korvel {
class GameObject;
class Material;
class Renderer;
class Shader;
} // namespace korvel

namespace Korvel::Utils {

/// Repairs the materials of scene packages loaded at run time: a package may name shaders that
/// the app lacks or that the device cannot run. Such renderers get a local shader chosen by each
/// material's render queue and name; Standard-family materials are configured from the prepared
/// variant materials under "Graphics/Material/StandardVariants/". Main thread only.
class ShaderFixer {
public:
    /// Every renderer under `obj`, inactive ones too, except particle renderers: those with a
    /// missing shader have all their slots repaired, with "Standard" as the default shader.
    static void ReplaceFailedShaders(korvel::GameObject& obj);

    /// True at the first slot that is empty, has no shader, or whose shader is unsupported,
    /// nameless or does not compile.
    static bool HasMissingShaders(const korvel::Renderer& rend);
    static void replaceShaderOrDefault(korvel::Renderer& rend,
                                       const std::shared_ptr<korvel::Shader>& defaultShader);
    /// The resource path of the Standard variant that suits `mat`, without loading it.
    static std::string StandardVariantPath(const korvel::Material& mat);
    /// Gives `replaceMaterial` the configuration of the variant that suits `mat`.
    static void fixStandardVariants(const korvel::Material& mat, korvel::Material& replaceMaterial);
    /// Carries the listed textures, colours and floats that both materials have from the loaded
    /// material to the repaired one.
    static void iterateShaderProperties(const korvel::Material& originalMat, korvel::Material& newMat);

    static const std::vector<std::string> textureProps;
    static const std::vector<std::string> colorProps;
    static const std::vector<std::string> floatProps;
};

} // namespace Korvel::Utils
