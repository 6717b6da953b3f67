/*
 * Keeps shaders by name and compiles them on demand. Registering stores only a definition. Program
 * later asks the material and the definition's configure step which keywords are on, turns them
 * into a bit mask, and finds or builds the variant with that mask. A variant holds one linked
 * program per pass, and the render state is worked out afresh on each call. One static registry is
 * shared by the lookup functions.
 */
#include "engine/render/resources/Shader.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/ShaderProgram.h"

#include <unordered_map>

namespace korvel {

namespace detail {
// Defined in ShaderLibrary.cpp: what every vertex and fragment body is wrapped in.
std::string VertexPrelude();
std::string FragmentPrelude();
} // namespace detail

namespace {

struct ShaderRegistry {
    std::vector<std::shared_ptr<Shader>> ordered;
    std::unordered_map<std::string, std::shared_ptr<Shader>> byName;
    std::unordered_map<std::string, std::shared_ptr<Shader>> missing;
};

ShaderRegistry& Registry() {
    return Static<ShaderRegistry>();
}

} // namespace

// The programs of all passes for one set of keywords; when `failed` is set, `passes` may be
// shorter than the definition's.
struct Shader::Variant {
    std::uint32_t mask = 0;
    bool failed = false;
    std::vector<std::unique_ptr<ShaderProgram>> passes;
};

Shader::Shader(ShaderDefinition definition, bool supported)
    : definition(std::move(definition)), supported(supported) {}

Shader::~Shader() = default;

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& registry = Registry();
    auto found = registry.byName.find(std::string(name));
    return found != registry.byName.end() ? found->second : nullptr;
}

std::shared_ptr<Shader> Shader::FindOrMissing(std::string_view name) {
    if (auto found = Find(name)) {
        return found;
    }
    auto& missing = Registry().missing;
    const std::string key(name);
    if (auto found = missing.find(key); found != missing.end()) {
        return found->second;
    }
    ShaderDefinition stand;
    stand.name = key;
    auto made = std::make_shared<Shader>(std::move(stand), false);
    missing[key] = made;
    return made;
}

std::shared_ptr<Shader> Shader::Register(ShaderDefinition definition) {
    auto& registry = Registry();
    auto made = std::make_shared<Shader>(std::move(definition));
    auto existing = registry.byName.find(made->Name());
    if (existing != registry.byName.end()) {
        // The replacement takes the old one's place in the order. Whoever still holds the old
        // shader keeps it alive and goes on using it.
        std::replace(registry.ordered.begin(), registry.ordered.end(), existing->second, made);
    } else {
        registry.ordered.push_back(made);
    }
    registry.byName[made->Name()] = made;
    return made;
}

std::vector<std::string> Shader::Names() {
    std::vector<std::string> names;
    for (const auto& shader : Registry().ordered) {
        names.push_back(shader->Name());
    }
    return names;
}

const ShaderProperty* Shader::FindProperty(std::string_view name) const {
    for (const ShaderProperty& property : definition.properties) {
        if (property.name == name) {
            return &property;
        }
    }
    return nullptr;
}

bool Shader::Warm() {
    if (!supported) {
        return false;
    }
    // A material without a shader, so that only the definition decides the keywords.
    Material probe(std::shared_ptr<Shader>{});
    RenderState state;
    // Compiles the plain variant; keyword variants compile as materials ask for them.
    for (int pass = 0; pass < PassCount(); ++pass) {
        if (!Program(pass, probe, state)) {
            return false;
        }
    }
    return supported;
}

ShaderProgram* Shader::Program(int pass, const Material& material, RenderState& state) {
    if (!supported || pass < 0 || pass >= PassCount()) {
        return nullptr;
    }
    // Starts from the pass's own state each time, so one material's adjustments do not leak into
    // the next.
    state = definition.passes[static_cast<std::size_t>(pass)].state;
    std::vector<std::string> enabled = material.ShaderKeywords();
    if (definition.configure) {
        definition.configure(material, enabled, state);
    }
    // Bit i stands for keyword i: of {A, B, C}, with A and C enabled, the mask is 101 in binary,
    // or 5. Keywords the definition does not list, and repeats, change nothing.
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < definition.keywords.size() && i < 32; ++i) {
        if (std::find(enabled.begin(), enabled.end(), definition.keywords[i]) != enabled.end()) {
            mask |= 1u << i;
        }
    }
    Variant* variant = nullptr;
    for (const auto& candidate : variants) {
        if (candidate->mask == mask) {
            variant = candidate.get();
            break;
        }
    }
    if (!variant) {
        auto made = std::make_unique<Variant>();
        made->mask = mask;
        std::string defines;
        for (std::size_t i = 0; i < definition.keywords.size() && i < 32; ++i) {
            if (mask & (1u << i)) {
                defines += "#define " + definition.keywords[i] + " 1\n";
            }
        }
        for (const ShaderPass& source : definition.passes) {
            std::string error;
            // The prelude comes first because it opens with the #version line; the defines must
            // precede the body that tests them.
            auto program = ShaderProgram::Build(detail::VertexPrelude() + defines + source.vertex,
                                                detail::FragmentPrelude() + defines + source.fragment, error);
            if (!program) {
                Log::Error("Shader \"{}\" does not compile: {}", definition.name, error);
                made->failed = true;
                // One failing variant turns the whole shader off: later calls return null at the
                // top, even for variants that compiled.
                supported = false;
                break;
            }
            made->passes.push_back(std::move(program));
        }
        // Taken before the move; the Variant itself stays where it is when the vector grows.
        variant = made.get();
        variants.push_back(std::move(made));
    }
    // Checked before indexing, since a failed variant lacks passes.
    if (variant->failed) {
        return nullptr;
    }
    return variant->passes[static_cast<std::size_t>(pass)].get();
}

} // namespace korvel
