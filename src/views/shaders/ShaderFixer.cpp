/*
 * Replaces materials whose shaders cannot be used with repaired copies. ReplaceFailedShaders picks
 * the renderers, replaceShaderOrDefault rebuilds their slots, and fixStandardVariants and
 * iterateShaderProperties fill in each copy. The order matters: shader first, then variant
 * settings, then the loaded queue, and the loaded textures, colours and numbers last, so that the
 * package's own values win over the variant's.
 */
#include "views/shaders/ShaderFixer.h"

#include "base/Log.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

#include <algorithm>
#include <cctype>

namespace Korvel::Utils {

using namespace korvel;

// A property missing from these three lists is not carried over by iterateShaderProperties, so a
// variant's value for it stays.
const std::vector<std::string> ShaderFixer::textureProps = {
    "_MainTex",      "_MetallicGlossMap", "_BumpMap",         "_ParallaxMap",
    "_OcclusionMap", "_DetailNormalMap",  "_DetailAlbedoMap", "_DetailMask"};
const std::vector<std::string> ShaderFixer::colorProps = {"_Color", "_EmissionColor"};
const std::vector<std::string> ShaderFixer::floatProps = {"_Cutoff",   "_Glossiness", "_GlossMapScale",
                                                          "_Metallic", "_Parallax",   "_OcclusionStrength"};

namespace {

// The two bounds split the queues in three: 2000 is opaque, 2400 to 2500 is cutout, and 3000 is
// transparent.
constexpr int OpaqueBelow = 2400;
constexpr int CutoutUpTo = 2500;
constexpr const char* VariantFolder = "Graphics/Material/StandardVariants/";

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Only the text is lowered, so the part has to be given in lower case.
bool Contains(const std::string& text, const char* part) {
    return Lower(text).find(part) != std::string::npos;
}

/// A local shader for an unavailable one, by the queue it drew in and whether it was unlit.
std::string FallbackName(int queue, bool unlit) {
    if (queue < OpaqueBelow) {
        return unlit ? "Unlit" : "Diffuse";
    }
    if (queue <= CutoutUpTo) {
        return unlit ? "UnlitCutout" : "Cutout";
    }
    return unlit ? "UnlitTransparent" : "Transparent";
}

/// The platform's own shader of that name, when it has one the device runs.
std::shared_ptr<Shader> Supported(const std::string& name) {
    std::shared_ptr<Shader> shader = Shader::Find(name);
    return shader && shader->IsSupported() ? shader : nullptr;
}

// The base and suffix form the resource name; the kind is just for the debug log.
struct StandardVariant {
    const char* base;
    const char* kind;
    std::string suffix;
};

/// The variant for a Standard-family material: the base by queue and alpha mode, the suffix by
/// its highlight and reflection flags, or "SpecRefMapped" when it has a metallic map.
StandardVariant ChooseVariant(const Material& mat) {
    // A flag the material does not have counts as 0. With both flags at 0 the suffix stays empty,
    // which names the plain variant.
    const int spec = mat.HasProperty("_SpecularHighlights") ? mat.GetInt("_SpecularHighlights") : 0;
    const int refl = mat.HasProperty("_GlossyReflections") ? mat.GetInt("_GlossyReflections") : 0;
    std::string suffix;
    if (spec == 0 && refl == 1) {
        suffix = "Ref";
    } else if (spec == 1 && refl == 0) {
        suffix = "Spec";
    } else if (spec == 1 && refl == 1) {
        suffix = "SpecRef";
    }
    // Checked after the flags because a metallic map overrides whatever suffix they gave.
    if (mat.HasProperty("_MetallicGlossMap") && mat.GetTexture("_MetallicGlossMap")) {
        suffix = "SpecRefMapped";
    }
    const int queue = mat.RenderQueue();
    if (queue < OpaqueBelow) {
        return {"StandardOpaque", "opaque", suffix};
    }
    if (queue <= CutoutUpTo) {
        return {"StandardCutout", "cutout", suffix};
    }
    // The mode is read only for queues above 2500, where it separates fade from transparent.
    if (mat.GetFloat("_Mode") == 2) {
        return {"StandardFade", "fade", suffix};
    }
    return {"StandardTransparent", "transparent", suffix};
}

} // namespace

void ShaderFixer::ReplaceFailedShaders(GameObject& obj) {
    // Looked up once and shared as the default for every renderer below.
    const std::shared_ptr<Shader> standard = Shader::FindOrMissing("Standard");
    for (Renderer* renderer : obj.GetComponentsInChildren<Renderer>(true)) {
        // Particle renderers are passed over before their shaders are even checked.
        if (dynamic_cast<ParticleSystemRenderer*>(renderer)) {
            continue;
        }
        if (HasMissingShaders(*renderer)) {
            replaceShaderOrDefault(*renderer, standard);
        }
    }
}

bool ShaderFixer::HasMissingShaders(const Renderer& rend) {
    for (const std::shared_ptr<Material>& material : rend.SharedMaterials) {
        if (!material || !material->GetShader()) {
            return true;
        }
        Shader& shader = *material->GetShader();
        // Warm comes last, so it is tried only on a shader that is supported and has a name. A
        // renderer without slots counts as having nothing missing.
        if (!shader.IsSupported() || shader.Name().empty() || !shader.Warm()) {
            return true;
        }
    }
    return false;
}

void ShaderFixer::replaceShaderOrDefault(Renderer& rend, const std::shared_ptr<Shader>& defaultShader) {
    for (std::shared_ptr<Material>& slot : rend.SharedMaterials) {
        // The try block surrounds a single slot, so an exception there still lets the following
        // slots be repaired.
        try {
            // An empty slot has nothing to carry over, so it gets a plain default material at the
            // opaque queue.
            if (!slot) {
                slot = std::make_shared<Material>(defaultShader);
                slot->SetRenderQueue(RenderQueue::Geometry);
            } else {
                // Keeps the loaded material alive after the slot is overwritten, since its values
                // are read up to the end.
                const std::shared_ptr<Material> loaded = slot;
                const int queue = loaded->RenderQueue();
                // A copy: the loaded material may be shared with renderers that need no repair.
                auto repaired = std::make_shared<Material>(*loaded);
                const std::shared_ptr<Shader>& shader = loaded->GetShader();
                if (!shader || shader->Name().empty()) {
                    repaired->SetShader(defaultShader);
                } else if (Contains(shader->Name(), "standard")) {
                    repaired->SetShader(defaultShader);
                    fixStandardVariants(*loaded, *repaired);
                } else {
                    // The material's own shader name is tried first, as the app may have a working
                    // shader under it. Otherwise the queue and name decide: an unsupported
                    // "MyUnlitGlow" at 3000 asks for "UnlitTransparent", and the default shader is
                    // the last resort.
                    std::shared_ptr<Shader> chosen = Supported(shader->Name());
                    if (!chosen) {
                        chosen = Supported(FallbackName(queue, Contains(shader->Name(), "unlit")));
                    }
                    repaired->SetShader(chosen ? chosen : defaultShader);
                }
                // Set after the shader and variant steps, so that the loaded queue replaces
                // whatever they left.
                repaired->SetRenderQueue(queue);
                iterateShaderProperties(*loaded, *repaired);
                // Assigned only once the copy is complete, so an exception in an earlier step
                // leaves the loaded material in the slot.
                slot = repaired;
            }
#ifndef NDEBUG
            Log::Info("Changed {} shader to {} with renderQueue: {}", rend.gameObject().Name(),
                      slot->GetShader() ? slot->GetShader()->Name() : "", slot->RenderQueue());
#endif
        } catch (const std::exception& error) {
            Log::Warning("{}: a material could not be repaired: {}", rend.gameObject().Name(), error.what());
        }
    }
}

std::string ShaderFixer::StandardVariantPath(const Material& mat) {
    // A cutout material at queue 2450 with highlights on, reflections off and no metallic map
    // gives "StandardCutoutSpec" after the folder.
    const StandardVariant variant = ChooseVariant(mat);
    return std::string(VariantFolder) + variant.base + variant.suffix;
}

void ShaderFixer::fixStandardVariants(const Material& mat, Material& replaceMaterial) {
    // Chosen from the loaded material, because the replacement already has the default shader.
    const StandardVariant chosen = ChooseVariant(mat);
    auto variant = Resources::Load<Material>(std::string(VariantFolder) + chosen.base + chosen.suffix);
    // Without a variant the replacement keeps the default shader, and the caller goes on to
    // restore the queue and properties.
    if (!variant) {
        Log::Warning("Standard variant not loaded: {}", variant.Error());
        return;
    }
    // The variant's own instance: its keywords, blend settings and flags.
    replaceMaterial.CopyPropertiesFrom(Material(**variant));
#ifndef NDEBUG
    Log::Info("Using variant {}: {}", chosen.kind, chosen.suffix);
#else
    (void)chosen;
#endif
}

void ShaderFixer::iterateShaderProperties(const Material& originalMat, Material& newMat) {
    for (const std::string& name : textureProps) {
        // Both materials must have the property, since the new shader may lack one that the old
        // shader had, or the reverse.
        if (originalMat.HasProperty(name) && newMat.HasProperty(name)) {
            newMat.SetTexture(name, originalMat.GetTexture(name));
            newMat.SetTextureScale(name, originalMat.GetTextureScale(name));
            newMat.SetTextureOffset(name, originalMat.GetTextureOffset(name));
        }
    }
    for (const std::string& name : colorProps) {
        if (originalMat.HasProperty(name) && newMat.HasProperty(name)) {
            newMat.SetColor(name, originalMat.GetColor(name));
        }
    }
    for (const std::string& name : floatProps) {
        if (originalMat.HasProperty(name) && newMat.HasProperty(name)) {
            newMat.SetFloat(name, originalMat.GetFloat(name));
        }
    }
}

} // namespace Korvel::Utils
