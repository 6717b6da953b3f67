/*
 * Ties the renderer's components and assets to the rest of the engine. Registration enters the
 * component types in the type registry and gives Resources a loader for each asset type; from then
 * on a load request reaches one of the loaders here. Each loader reads bytes through AssetFiles,
 * decodes them and returns either the asset or the error of the step that failed. Materials reach
 * back into Resources for their textures, so the texture loader has to be registered before a
 * material that names textures is loaded.
 */
#include "engine/render/RenderTypes.h"

#include "base/Text.h"
#include "engine/assets/AssetFiles.h"
#include "engine/render/Primitives.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/LensFlare.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/LineRenderer.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/SkinnedMeshRenderer.h"
#include "engine/render/components/TextMesh.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Mesh.h"
#include "engine/render/resources/Shader.h"
#include "engine/render/resources/Texture.h"
#include "engine/render/text/Font.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistry.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace korvel {
namespace {

Result<std::shared_ptr<Asset>> LoadTexture(std::string_view path) {
    auto bytes = AssetFiles::Read(path, {"", ".png", ".jpg", ".jpeg", ".webp"});
    if (!bytes) {
        return Failure{bytes.Error()};
    }
    // Names hint at data that is not colour: normal maps and masks stay linear.
    const std::string lower = Text::ToLowerAscii(path);
    // The test runs over the whole lowered path, folders included: "Normals/Brick.png" is linear
    // because of its folder, and "Rock_Bump.png" because of its name. Renaming or moving a texture
    // can therefore change how it is decoded.
    const bool linear =
        Text::Contains(lower, "normal") || Text::Contains(lower, "_bump") || Text::Contains(lower, "mask");
    auto texture = Texture2D::Decode(*bytes, path, true, linear);
    if (!texture) {
        return Failure{texture.Error()};
    }
    (*texture)->SetName(
        std::string(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1)));
    return std::shared_ptr<Asset>(*texture);
}

// Asset files come first, and a system font is looked up only when that read fails. The lookup
// uses the bare file name, so "Fonts/Arial.ttf" is sought as "Arial.ttf".
Result<std::shared_ptr<Asset>> LoadFont(std::string_view path) {
    auto bytes = AssetFiles::Read(path, {".ttf", ".otf", ""});
    if (!bytes) {
        // The app's font paths name fonts that the system provides.
        const std::string_view file =
            path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
        if (const auto installed = Font::FindSystemFont(file)) {
            auto font = Font::FromFile(*installed);
            if (font) {
                return std::shared_ptr<Asset>(*font);
            }
            // A system font that was found but cannot be opened reports its own error; the failed
            // asset read is reported only when no system font matches.
            return Failure{font.Error()};
        }
        return Failure{bytes.Error()};
    }
    auto font = Font::FromBytes(std::move(*bytes), std::string(path));
    if (!font) {
        return Failure{font.Error()};
    }
    return std::shared_ptr<Asset>(*font);
}

// Also reads the "vectors" of a material. Values are not clamped, so channels above 1 or below 0
// pass through unchanged.
Result<Color> ReadColor(const Json& value, std::string_view what) {
    if (!value.is_array() || value.size() < 3 || value.size() > 4) {
        return Failure{fmt::format("{}: a colour is [r, g, b] or [r, g, b, a]", what)};
    }
    // Alpha starts at 1 for the three-channel form: [1, 0.5, 0] becomes (1, 0.5, 0, 1). The size
    // check above keeps the loop inside these four slots.
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) {
            return Failure{fmt::format("{}: colour channels are numbers", what)};
        }
        channels[i] = value[i].get<float>();
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Result<std::shared_ptr<Asset>> LoadMaterial(std::string_view path) {
    auto bytes = AssetFiles::Read(path, {".mat", ".mat.json", ""});
    if (!bytes) {
        return Failure{bytes.Error()};
    }
    auto json = ParseJson(*bytes, path);
    if (!json) {
        return Failure{json.Error()};
    }
    auto material = ReadMaterial(*json, path);
    if (!material) {
        return Failure{material.Error()};
    }
    return std::shared_ptr<Asset>(*material);
}

} // namespace

// Builds the material step by step and returns at the first bad entry, which drops the partly
// filled material. `path` prefixes the error messages, supplies the fallback name and is the base
// handed to AssetFiles::Resolve for textures.
Result<std::shared_ptr<Material>> ReadMaterial(const Json& json, std::string_view path) {
    if (!json.is_object()) {
        return Failure{fmt::format("{}: a material is a JSON object", path)};
    }
    const auto shaderName = json.find("shader");
    if (shaderName == json.end() || !shaderName->is_string()) {
        return Failure{fmt::format("{}: \"shader\" names the material's shader", path)};
    }
    auto material = std::make_shared<Material>(Shader::FindOrMissing(shaderName->get<std::string>()));
    const std::string_view file =
        path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
    // Without a "name" key the material is called after its file, extension included:
    // "props/rock.mat" gives "rock.mat".
    material->SetName(json.value("name", std::string(file)));
    if (const auto queue = json.find("renderQueue"); queue != json.end()) {
        // Tests the JSON number's kind, not its value: 2450 is accepted, 2450.0 is refused.
        if (!queue->is_number_integer()) {
            return Failure{fmt::format("{}: \"renderQueue\" is a whole number", path)};
        }
        material->SetRenderQueue(queue->get<int>());
    }
    // Gives null for a section that is absent or not an object, so such a section is skipped
    // without an error. The pointer is into `json` and owns nothing.
    auto section = [&](const char* key) -> const Json* {
        const auto found = json.find(key);
        return found != json.end() && found->is_object() ? &*found : nullptr;
    };
    if (const Json* colors = section("colors")) {
        for (const auto& [name, value] : colors->items()) {
            auto color = ReadColor(value, fmt::format("{}: {}", path, name));
            if (!color) {
                return Failure{color.Error()};
            }
            material->SetColor(name, *color);
        }
    }
    if (const Json* floats = section("floats")) {
        for (const auto& [name, value] : floats->items()) {
            if (!value.is_number()) {
                return Failure{fmt::format("{}: {} is not a number", path, name)};
            }
            material->SetFloat(name, value.get<float>());
        }
    }
    if (const Json* vectors = section("vectors")) {
        for (const auto& [name, value] : vectors->items()) {
            // Sharing ReadColor means a vector needs three or four numbers, and a missing w
            // becomes 1: [2, 3, 4] is stored as (2, 3, 4, 1).
            auto vector = ReadColor(value, fmt::format("{}: {}", path, name));
            if (!vector) {
                return Failure{vector.Error()};
            }
            material->SetVector(name, {vector->r, vector->g, vector->b, vector->a});
        }
    }
    if (const Json* textures = section("textures")) {
        for (const auto& [name, value] : textures->items()) {
            // An entry is either the path itself or an object with "path", "scale" and "offset",
            // each optional.
            const Json* texturePath = &value;
            if (value.is_object()) {
                const auto found = value.find("path");
                texturePath = found != value.end() ? &*found : nullptr;
                // Scale and offset are applied before the path is looked at, so {"scale": [2, 2]}
                // sets the tiling even though no texture is loaded.
                for (const char* key : {"scale", "offset"}) {
                    const auto pair = value.find(key);
                    if (pair == value.end()) {
                        continue;
                    }
                    if (!pair->is_array() || pair->size() != 2 || !(*pair)[0].is_number() ||
                        !(*pair)[1].is_number()) {
                        return Failure{fmt::format("{}: {}.{} is [x, y]", path, name, key)};
                    }
                    const Vector2 v((*pair)[0].get<float>(), (*pair)[1].get<float>());
                    // Wrapped in a string_view to compare the characters; == on two plain char
                    // pointers would compare addresses.
                    if (std::string_view(key) == "scale") {
                        material->SetTextureScale(name, v);
                    } else {
                        material->SetTextureOffset(name, v);
                    }
                }
            }
            // A missing or null path sets no texture and is not an error.
            if (!texturePath || texturePath->is_null()) {
                continue;
            }
            if (!texturePath->is_string()) {
                return Failure{fmt::format("{}: texture {} is a resource path", path, name)};
            }
            // Requested as Texture, the base type, so this goes through the loader registered for
            // exactly that type. One texture that fails to load fails the whole material.
            auto texture =
                Resources::Load<Texture>(AssetFiles::Resolve(path, texturePath->get<std::string>()));
            if (!texture) {
                return Failure{fmt::format("{}: {}", path, texture.Error())};
            }
            material->SetTexture(name, *texture);
        }
    }
    // Looser than the sections above: entries that are not strings are passed over.
    if (const auto keywords = json.find("keywords"); keywords != json.end() && keywords->is_array()) {
        for (const Json& keyword : *keywords) {
            if (keyword.is_string()) {
                material->EnableKeyword(keyword.get<std::string>());
            }
        }
    }
    return material;
}

void RegisterRenderTypes(TypeRegistry& types) {
    // "Standard" stands for the whole built-in set: once it is found, a further call does not
    // register the shaders again.
    if (!Shader::Find("Standard")) {
        RegisterBuiltInShaders();
    }
    // Camera is the one type here registered without AllowInPackages.
    types.Register<Camera>("Camera");
    types.Register<Light>("Light").AllowInPackages();
    types.Register<MeshFilter>("MeshFilter").AllowInPackages();
    types.Register<MeshRenderer>("MeshRenderer").AllowInPackages();
    types.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer").AllowInPackages();
    types.Register<ParticleSystem>("ParticleSystem").AllowInPackages();
    types.Register<ParticleSystemRenderer>("ParticleSystemRenderer").AllowInPackages();
    types.Register<LineRenderer>("LineRenderer").AllowInPackages();
    types.Register<TrailRenderer>("TrailRenderer").AllowInPackages();
    types.Register<TextMesh>("TextMesh").AllowInPackages();
    types.Register<LensFlare>("LensFlare").AllowInPackages();

    // Loaders are keyed by exact type, so the base and the derived texture type each need an
    // entry, though both share one function.
    Resources::RegisterLoader(typeid(Texture), LoadTexture);
    Resources::RegisterLoader(typeid(Texture2D), LoadTexture);
    Resources::RegisterLoader(typeid(Material), LoadMaterial);
    Resources::RegisterLoader(typeid(Font), LoadFont);
}

} // namespace korvel
