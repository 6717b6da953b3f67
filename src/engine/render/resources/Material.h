#pragma once

#include "base/Maths.h"
#include "engine/scene/Resources.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

class Shader;
class ShaderProgram;
class Texture;

/// A shader with values for its named properties ("_MainTex", "_Color", "_Metallic", ...), a render
/// queue and keywords. Shared between renderers; Renderer::GetMaterial makes a renderer its own
/// copy. Colours are sRGB as authored; the renderer converts them to linear. Integers are kept as
/// numbers, like floats.
class Material : public Asset {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    /// A material of the shader registered under `shaderName` (an unsupported stand-in when none is).
    explicit Material(std::string_view shaderName);
    /// A copy with the same shader, values, queue and keywords.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;
    ~Material() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    const std::shared_ptr<Shader>& GetShader() const { return shader; }
    /// Changes the shader; the render queue goes back to the new shader's own.
    void SetShader(std::shared_ptr<Shader> value);

    /// The queue the material draws in: its own when set, else its shader's.
    int RenderQueue() const;
    /// -1 goes back to the shader's queue.
    void SetRenderQueue(int queue) { renderQueue = queue; }

    /// Whether the shader declares the property or the material carries a value for it.
    bool HasProperty(std::string_view propertyName) const;

    Color GetColor(std::string_view propertyName) const;
    void SetColor(std::string_view propertyName, Color value);
    float GetFloat(std::string_view propertyName) const;
    void SetFloat(std::string_view propertyName, float value);
    int GetInt(std::string_view propertyName) const;
    void SetInt(std::string_view propertyName, int value);
    Vector4 GetVector(std::string_view propertyName) const;
    void SetVector(std::string_view propertyName, Vector4 value);
    std::shared_ptr<Texture> GetTexture(std::string_view propertyName) const;
    void SetTexture(std::string_view propertyName, std::shared_ptr<Texture> texture);
    Vector2 GetTextureScale(std::string_view propertyName) const;
    void SetTextureScale(std::string_view propertyName, Vector2 scale);
    Vector2 GetTextureOffset(std::string_view propertyName) const;
    void SetTextureOffset(std::string_view propertyName, Vector2 offset);

    /// "_MainTex" and "_Color", the usual main texture and colour.
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    Color GetMainColor() const { return GetColor("_Color"); }
    void SetMainColor(Color value) { SetColor("_Color", value); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    std::vector<std::string> ShaderKeywords() const;
    void SetShaderKeywords(const std::vector<std::string>& keywords);

    /// Takes every value, keyword and the queue of `other`; the shader stays.
    void CopyPropertiesFrom(const Material& other);

    /// The names of the values this material carries, by kind.
    std::vector<std::string> ColorNames() const;
    std::vector<std::string> FloatNames() const;
    std::vector<std::string> VectorNames() const;
    std::vector<std::string> TextureNames() const;

    /// Changes with every change, and no two materials share one; the renderer compares it to skip
    /// rebinding and redrawing.
    std::uint64_t Version() const { return version; }

    /// For the renderer: sets the program's property uniforms and binds its textures.
    void BindProperties(const ShaderProgram& program) const;

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 scale{1, 1};
        Vector2 offset{0, 0};
    };
    using Key = std::less<>;
    const struct ShaderProperty* Declared(std::string_view propertyName) const;
    void Changed() { version = NewVersion(); }

    std::string name;
    std::shared_ptr<Shader> shader;
    int renderQueue = -1;
    std::map<std::string, Color, Key> colors;
    std::map<std::string, float, Key> floats;
    std::map<std::string, Vector4, Key> vectors;
    std::map<std::string, TextureSlot, Key> textures;
    std::set<std::string, Key> keywords;
    std::uint64_t version = NewVersion();
};

/// Small built-in textures: "white", "black", "grey", "bump" (a flat normal map) and "particle" (a
/// soft round spot). Per engine.
std::shared_ptr<Texture> DefaultTexture(std::string_view name);

/// sRGB (as authored) to linear, per channel; alpha unchanged.
Color SrgbToLinear(Color color);
float SrgbToLinear(float channel);
float LinearToSrgb(float channel);

} // namespace korvel
