/*
 * Holds a material's values and uploads them to a shader program. Colours, floats, vectors and
 * textures live in separate maps keyed by property name, and only values that were set are stored;
 * getters fall back to the shader's declared default or a fixed value. Setters call Changed after
 * writing. BindProperties walks the program's uniforms, reads each value through the getters,
 * converts colours from sRGB to linear, and fills missing textures from DefaultTexture, which
 * makes each built-in texture once.
 */
#include "engine/render/resources/Material.h"

#include "base/Statics.h"
#include "engine/render/device/Gl.h"
#include "engine/render/resources/Shader.h"
#include "engine/render/resources/ShaderProgram.h"
#include "engine/render/resources/Texture.h"

#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <unordered_map>

namespace korvel {

// The sRGB curve: a straight line near black, a power above it. An input of 0.5 gives (0.555 /
// 1.055) ^ 2.4, about 0.214.
float SrgbToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float c) {
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// Alpha is coverage, not light, so it passes through unchanged.
Color SrgbToLinear(Color color) {
    return {SrgbToLinear(color.r), SrgbToLinear(color.g), SrgbToLinear(color.b), color.a};
}

namespace {

struct DefaultTextures {
    std::unordered_map<std::string, std::shared_ptr<Texture>> byName;
};

std::shared_ptr<Texture2D> Solid(Color32 color, bool linear) {
    auto texture = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32, false, linear);
    // One entry for each of the 4 x 4 pixels; the count has to follow the size above.
    texture->SetPixels32(std::vector<Color32>(16, color));
    texture->Apply(false);
    return texture;
}

// A white disc whose alpha fades from the centre to nothing at the rim. Halfway out the falloff is
// 0.5, so alpha is 0.25 * 255, stored as 63; the corners lie beyond distance 1 and are clamped to
// 0.
std::shared_ptr<Texture2D> Spot() {
    constexpr int size = 64;
    auto texture = std::make_shared<Texture2D>(size, size, TextureFormat::RGBA32, true, false);
    std::vector<Color32> pixels(size * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at the pixel's centre and maps 0..64 to -1..1, which keeps the spot
            // symmetric.
            const float dx = (x + 0.5f) / size * 2 - 1;
            const float dy = (y + 0.5f) / size * 2 - 1;
            const float falloff = Mathf::Clamp01(1 - std::sqrt(dx * dx + dy * dy));
            pixels[y * size + x] = {255, 255, 255, static_cast<std::uint8_t>(falloff * falloff * 255)};
        }
    }
    texture->SetPixels32(pixels);
    // Keeps filtering at the border from blending in the opposite edge.
    texture->SetWrapMode(TextureWrapMode::Clamp);
    texture->Apply();
    return texture;
}

} // namespace

std::shared_ptr<Texture> DefaultTexture(std::string_view name) {
    auto& textures = Static<DefaultTextures>().byName;
    const std::string key(name);
    if (auto found = textures.find(key); found != textures.end()) {
        return found->second;
    }
    std::shared_ptr<Texture> made;
    if (name == "black") {
        made = Solid({0, 0, 0, 255}, false);
    } else if (name == "grey" || name == "gray") {
        made = Solid({128, 128, 128, 255}, false);
    } else if (name == "bump") {
        // Encodes a normal pointing straight out: 128 maps to about 0 and 255 to 1. It is marked
        // linear because an sRGB decode would turn 128 into about 0.22 and tilt the normal.
        made = Solid({128, 128, 255, 255}, true);
    } else if (name == "particle") {
        made = Spot();
    } else if (name == "clear") {
        made = Solid({0, 0, 0, 0}, false);
    } else {
        // Any other name gets white as well, cached under the name that was asked for.
        made = Solid({255, 255, 255, 255}, false);
    }
    made->SetName(key);
    textures[key] = made;
    return made;
}

Material::Material(std::shared_ptr<Shader> shader) : shader(std::move(shader)) {
    // RenderQueue and Declared dereference the shader without a check, so null is replaced here.
    // The parameter has the member's name and has been moved from, hence this->.
    if (!this->shader) {
        this->shader = Shader::FindOrMissing("");
    }
}

Material::Material(std::string_view shaderName) : Material(Shader::FindOrMissing(shaderName)) {}

// The Asset base starts fresh instead of being copied. The maps are copied, so later changes to
// one material do not reach the other, but both point to the same shader and textures.
// Renderer::OwnCopy relies on this.
Material::Material(const Material& other)
    : Asset(), name(other.name), shader(other.shader), renderQueue(other.renderQueue), colors(other.colors),
      floats(other.floats), vectors(other.vectors), textures(other.textures), keywords(other.keywords) {}

Material::~Material() = default;

void Material::SetShader(std::shared_ptr<Shader> value) {
    shader = value ? std::move(value) : Shader::FindOrMissing("");
    // Drops the override, so the new shader's queue applies. Property values stay, ready for any
    // names the new shader also uses.
    renderQueue = -1;
    Changed();
}

int Material::RenderQueue() const {
    // A negative value means no override.
    return renderQueue >= 0 ? renderQueue : shader->RenderQueue();
}

const ShaderProperty* Material::Declared(std::string_view propertyName) const {
    return shader->FindProperty(propertyName);
}

// True for a name the shader declares as well as for one that was only set on this material.
bool Material::HasProperty(std::string_view propertyName) const {
    return Declared(propertyName) || colors.count(propertyName) || floats.count(propertyName) ||
           vectors.count(propertyName) || textures.count(propertyName);
}

Color Material::GetColor(std::string_view propertyName) const {
    if (auto found = colors.find(propertyName); found != colors.end()) {
        return found->second;
    }
    // A value set as a vector can be read as a colour, component by component; GetVector does the
    // reverse.
    if (auto found = vectors.find(propertyName); found != vectors.end()) {
        return {found->second.x, found->second.y, found->second.z, found->second.w};
    }
    if (const ShaderProperty* property = Declared(propertyName)) {
        const Vector4& v = property->defaultValue;
        return {v.x, v.y, v.z, v.w};
    }
    return Color::Clear();
}

void Material::SetColor(std::string_view propertyName, Color value) {
    colors[std::string(propertyName)] = value;
    Changed();
}

float Material::GetFloat(std::string_view propertyName) const {
    if (auto found = floats.find(propertyName); found != floats.end()) {
        return found->second;
    }
    if (const ShaderProperty* property = Declared(propertyName)) {
        return property->defaultValue.x;
    }
    return 0;
}

void Material::SetFloat(std::string_view propertyName, float value) {
    floats[std::string(propertyName)] = value;
    Changed();
}

int Material::GetInt(std::string_view propertyName) const {
    // Integers are stored as floats, so this rounds: 2.9999 reads back as 3, where a plain cast
    // would give 2.
    return static_cast<int>(std::lround(GetFloat(propertyName)));
}

void Material::SetInt(std::string_view propertyName, int value) {
    // Exact only up to 16777216 (2 to the 24th); beyond that a float cannot hold every integer.
    SetFloat(propertyName, static_cast<float>(value));
}

Vector4 Material::GetVector(std::string_view propertyName) const {
    if (auto found = vectors.find(propertyName); found != vectors.end()) {
        return found->second;
    }
    if (auto found = colors.find(propertyName); found != colors.end()) {
        return {found->second.r, found->second.g, found->second.b, found->second.a};
    }
    if (const ShaderProperty* property = Declared(propertyName)) {
        return property->defaultValue;
    }
    return Vector4(0);
}

void Material::SetVector(std::string_view propertyName, Vector4 value) {
    vectors[std::string(propertyName)] = value;
    Changed();
}

// Null when no texture was set, even if the shader declares a default; BindProperties fills that
// in when drawing.
std::shared_ptr<Texture> Material::GetTexture(std::string_view propertyName) const {
    if (auto found = textures.find(propertyName); found != textures.end()) {
        return found->second.texture;
    }
    return nullptr;
}

void Material::SetTexture(std::string_view propertyName, std::shared_ptr<Texture> texture) {
    // Changes the texture alone, leaving scale and offset as they were. Setting null keeps the
    // entry, so HasProperty and TextureNames still report the name.
    textures[std::string(propertyName)].texture = std::move(texture);
    Changed();
}

Vector2 Material::GetTextureScale(std::string_view propertyName) const {
    auto found = textures.find(propertyName);
    return found != textures.end() ? found->second.scale : Vector2(1, 1);
}

void Material::SetTextureScale(std::string_view propertyName, Vector2 scale) {
    // Creates the entry if there is none, so a scale may be set before its texture.
    textures[std::string(propertyName)].scale = scale;
    Changed();
}

Vector2 Material::GetTextureOffset(std::string_view propertyName) const {
    auto found = textures.find(propertyName);
    return found != textures.end() ? found->second.offset : Vector2(0, 0);
}

void Material::SetTextureOffset(std::string_view propertyName, Vector2 offset) {
    textures[std::string(propertyName)].offset = offset;
    Changed();
}

void Material::EnableKeyword(std::string_view keyword) {
    keywords.insert(std::string(keyword));
    Changed();
}

void Material::DisableKeyword(std::string_view keyword) {
    // Erasing through the iterator lets the lookup use the string_view directly, without building
    // a std::string.
    if (auto found = keywords.find(keyword); found != keywords.end()) {
        keywords.erase(found);
    }
    Changed();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords.count(keyword) > 0;
}

std::vector<std::string> Material::ShaderKeywords() const {
    return {keywords.begin(), keywords.end()};
}

void Material::SetShaderKeywords(const std::vector<std::string>& values) {
    keywords = {values.begin(), values.end()};
    Changed();
}

// Replaces the values instead of merging them: properties set only here are lost. The name and
// shader stay, and a queue of -1 is copied too, which removes an override.
void Material::CopyPropertiesFrom(const Material& other) {
    colors = other.colors;
    floats = other.floats;
    vectors = other.vectors;
    textures = other.textures;
    keywords = other.keywords;
    renderQueue = other.renderQueue;
    Changed();
}

namespace {
// Lists the names set on this material, not those the shader merely declares.
template <class Map>
std::vector<std::string> KeysOf(const Map& map) {
    std::vector<std::string> names;
    for (const auto& [key, value] : map) {
        names.push_back(key);
    }
    return names;
}
} // namespace

std::vector<std::string> Material::ColorNames() const {
    return KeysOf(colors);
}
std::vector<std::string> Material::FloatNames() const {
    return KeysOf(floats);
}
std::vector<std::string> Material::VectorNames() const {
    return KeysOf(vectors);
}
std::vector<std::string> Material::TextureNames() const {
    return KeysOf(textures);
}

// The program must already be in use, because the glUniform calls write to the current program.
void Material::BindProperties(const ShaderProgram& program) const {
    for (const ShaderProgram::PropertyUniform& uniform : program.PropertyUniforms()) {
        const ShaderProperty* declared = Declared(uniform.name);
        // Textures and scale-offset uniforms are handled before the switch, since their values
        // come from the textures map and not from the type.
        if (uniform.textureUnit >= 0) {
            std::shared_ptr<Texture> texture = GetTexture(uniform.name);
            if (!texture) {
                texture = DefaultTexture(declared ? declared->defaultTexture : "white");
            }
            texture->Bind(uniform.textureUnit);
            continue;
        }
        if (uniform.scaleOffset) {
            const Vector2 scale = GetTextureScale(uniform.name);
            const Vector2 offset = GetTextureOffset(uniform.name);
            // Packed as one vec4: a scale of (2, 2) with an offset of (0.5, 0) is sent as (2, 2,
            // 0.5, 0).
            glUniform4f(uniform.location, scale.x, scale.y, offset.x, offset.y);
            continue;
        }
        switch (uniform.type) {
        case GL_FLOAT:
            glUniform1f(uniform.location, GetFloat(uniform.name));
            break;
        case GL_INT:
        case GL_BOOL:
            glUniform1i(uniform.location, GetInt(uniform.name));
            break;
        case GL_FLOAT_VEC2: {
            const Vector4 v = GetVector(uniform.name);
            glUniform2f(uniform.location, v.x, v.y);
            break;
        }
        case GL_FLOAT_VEC3:
        case GL_FLOAT_VEC4: {
            // A value counts as a colour if it was set as one, or if nothing was set and the
            // shader declares a colour. One set only through SetVector is uploaded as it is, so
            // 0.5 stays 0.5 instead of becoming 0.214.
            const bool isColor = colors.count(uniform.name) || (!vectors.count(uniform.name) && declared &&
                                                                declared->type == ShaderPropertyType::Color);
            Vector4 v = GetVector(uniform.name);
            if (isColor) {
                const Color linear = SrgbToLinear(Color{v.x, v.y, v.z, v.w});
                v = {linear.r, linear.g, linear.b, linear.a};
            }
            if (uniform.type == GL_FLOAT_VEC3) {
                glUniform3f(uniform.location, v.x, v.y, v.z);
            } else {
                glUniform4f(uniform.location, v.x, v.y, v.z, v.w);
            }
            break;
        }
        // Other uniform types are left as the program has them.
        default:
            break;
        }
    }
}

} // namespace korvel
