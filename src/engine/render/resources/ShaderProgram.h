#pragma once

// A linked GL program and where its uniforms are. Internal to the renderer.

#include <memory>
#include <string>
#include <vector>

namespace korvel {

/// Uniforms the renderer sets itself (named k_... in GLSL).
enum class BuiltinUniform {
    ObjectToWorld,
    WorldToObject,
    MatrixVP,
    MatrixV,
    MatrixP,
    CameraPosition,
    LightDirection,
    LightColor,
    AmbientColor,
    ReflectionIntensity,
    ShadowMatrix,
    ShadowMap,
    ShadowStrength,
    ShadowsOn,
    Time,
    ScreenParams,
    Count
};

/// The texture unit that the shadow map is bound to.
inline constexpr int ShadowMapUnit = 15;

class ShaderProgram {
public:
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links; null with `error` filled when either stage fails.
    static std::unique_ptr<ShaderProgram> Build(const std::string& vertexSource,
                                                const std::string& fragmentSource, std::string& error);

    unsigned Id() const { return id; }
    /// -1 when the program does not use it.
    int Location(BuiltinUniform uniform) const { return builtins[static_cast<int>(uniform)]; }

    /// A uniform that a material property feeds: `name` as declared, `textureUnit` >= 0 for
    /// samplers, `scaleOffset` for the "_ST" vector of the texture property `name`.
    struct PropertyUniform {
        std::string name;
        int location = -1;
        unsigned type = 0;
        int textureUnit = -1;
        bool scaleOffset = false;
    };
    const std::vector<PropertyUniform>& PropertyUniforms() const { return properties; }

private:
    ShaderProgram() = default;
    unsigned id = 0;
    int builtins[static_cast<int>(BuiltinUniform::Count)];
    std::vector<PropertyUniform> properties;
};

} // namespace korvel
