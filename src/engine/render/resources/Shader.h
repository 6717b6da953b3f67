#pragma once

#include "base/Maths.h"
#include "engine/scene/Enum.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

class Material;
class ShaderProgram;

/// The kinds of material property a shader declares; numbered as content tools write them.
KORVEL_ENUM(ShaderPropertyType, Color = 0, Vector = 1, Float = 2, Range = 3, Texture = 4, Int = 5)

/// Blend factors, numbered as materials from scene packages write them.
KORVEL_ENUM(BlendFactor, Zero = 0, One = 1, DstColor = 2, SrcColor = 3, OneMinusDstColor = 4, SrcAlpha = 5,
            OneMinusSrcColor = 6, DstAlpha = 7, OneMinusDstAlpha = 8, SrcAlphaSaturate = 9,
            OneMinusSrcAlpha = 10)
KORVEL_ENUM(CullMode, Off = 0, Front = 1, Back = 2)
KORVEL_ENUM(CompareFunction, Never = 1, Less = 2, Equal = 3, LessEqual = 4, Greater = 5, NotEqual = 6,
            GreaterEqual = 7, Always = 8)

/// Render queues: lower draws first. Up to GeometryLast counts as opaque (sorted front to back),
/// beyond it as transparent (sorted back to front).
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int GeometryLast = 2500;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
} // namespace RenderQueue

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    /// The value of a colour, vector or number (in x) that no material sets; colours are sRGB.
    Vector4 defaultValue{0};
    /// For textures: "white", "black", "grey" or "bump" (a flat normal map) when none is set.
    std::string defaultTexture = "white";
};

/// Fixed-function state of one pass, before a material adjusts it.
struct RenderState {
    CullMode cull = CullMode::Back;
    bool zWrite = true;
    CompareFunction zTest = CompareFunction::LessEqual;
    bool blend = false;
    BlendFactor source = BlendFactor::One;
    BlendFactor destination = BlendFactor::Zero;
    bool colorWrite = true;
    /// Depth offset in units of the depth buffer's resolution (negative pulls towards the camera).
    float depthOffset = 0;
};

struct ShaderPass {
    /// GLSL ES 3.00 bodies; the engine adds the version line, precision, attributes and its
    /// uniforms (k_ObjectToWorld, k_MatrixVP, k_LightDirection, ...; see ShaderLibrary.cpp).
    std::string vertex;
    std::string fragment;
    RenderState state;
};

/// What a shader is: properties, passes and how a material's values choose keywords and state.
struct ShaderDefinition {
    std::string name;
    int renderQueue = RenderQueue::Geometry;
    std::vector<ShaderProperty> properties;
    std::vector<ShaderPass> passes;
    /// Keywords that select compiled variants (each becomes a #define when enabled).
    std::vector<std::string> keywords;
    /// Whether its objects cast shadows into the directional light's shadow map.
    bool castsShadows = true;
    /// Adds keywords and adjusts the state from a material's values (alpha modes, maps set).
    std::function<void(const Material& material, std::vector<std::string>& keywords, RenderState& state)>
        configure;
};

/// A shader found by name. Built-in shaders are registered by RegisterBuiltInShaders; a name that is
/// not registered gives a stand-in that reports itself unsupported, so that materials keep the name.
class Shader {
public:
    explicit Shader(ShaderDefinition definition, bool supported = true);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    /// The shader registered under `name`; null when there is none.
    static std::shared_ptr<Shader> Find(std::string_view name);
    /// Find, or an unsupported stand-in that carries the name.
    static std::shared_ptr<Shader> FindOrMissing(std::string_view name);
    /// Adds or replaces a shader (the app's own shaders, tests).
    static std::shared_ptr<Shader> Register(ShaderDefinition definition);
    /// The names of every registered shader, in registration order.
    static std::vector<std::string> Names();

    const std::string& Name() const { return definition.name; }
    int RenderQueue() const { return definition.renderQueue; }
    /// Whether the device runs it: false for stand-ins and for shaders that failed to compile.
    bool IsSupported() const { return supported; }
    /// Compiles every pass now (else on first use); false, with a log line, when any fails.
    bool Warm();
    int PassCount() const { return static_cast<int>(definition.passes.size()); }
    bool CastsShadows() const { return definition.castsShadows; }
    const std::vector<ShaderProperty>& Properties() const { return definition.properties; }
    const ShaderProperty* FindProperty(std::string_view name) const;
    const ShaderDefinition& Definition() const { return definition; }

    /// For the renderer: the program of `pass` for a material's keywords (compiled on first use),
    /// with the state the material gives it; null when it does not compile.
    ShaderProgram* Program(int pass, const Material& material, RenderState& state);

private:
    struct Variant;
    ShaderDefinition definition;
    bool supported;
    std::vector<std::unique_ptr<Variant>> variants;
};

/// Registers the engine's shaders (Standard, Unlit, Diffuse, Transparent, the cutouts, Outline, Glow,
/// GreenScreen, Video, ShadowCatcher (also as Custom/ShadowCatcher), Custom/PlaneGrid, Particles, Sprites/UI,
/// Text, ...). The RenderSystem calls it.
void RegisterBuiltInShaders();

} // namespace korvel
