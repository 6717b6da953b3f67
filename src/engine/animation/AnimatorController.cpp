/*
 * Turns JSON text into animator controllers: parameters, layers, states and the transitions
 * between them. One FromJson runs a reader that throws on the first bad entry and turns that
 * exception into a Failure naming the source; the other builds an override controller that wraps a
 * base and swaps clips by name. Names are resolved to indices and hashes while reading, so
 * parameters must come before states and states before transitions. Clips stay stored as the
 * originals, and Resolve maps them to their replacements when asked.
 */
#include "engine/animation/AnimatorController.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace korvel {

// 32-bit FNV-1a: each byte is xored in first, then the hash is multiplied, with unsigned
// wraparound. An empty name skips the loop and gives the start value, 2166136261, which becomes
// -2128831035 as an int.
int AnimatorHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // Plain char may be signed; without the cast a byte above 127 would sign-extend and flip
        // the upper 24 bits, so a non-ASCII name would hash differently from platform to platform.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Hashes of 2^31 and above come out negative, so a negative hash is valid and must not be read
    // as "not found".
    return static_cast<int>(hash);
}

// Accepts the hash of the bare state name or of "Layer.State"; the first match in declaration
// order wins. The result is an index into states, which transitions and defaultState store, so
// reordering states afterwards would break them.
int AnimatorLayer::FindState(int hash) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Lists clips in order of first use. Duplicates are judged on what Resolve returns, not on the
// original: two originals replaced by the same clip yield one entry.
std::vector<std::shared_ptr<AnimationClip>> RuntimeAnimatorController::AnimationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    std::set<const AnimationClip*> seen;
    const auto add = [&](const std::shared_ptr<AnimationClip>& original) {
        auto clip = Resolve(original);
        if (clip && seen.insert(clip.get()).second) {
            clips.push_back(std::move(clip));
        }
    };
    for (const AnimatorLayer& layer : Layers()) {
        for (const AnimatorState& state : layer.states) {
            // A state with only a blend tree has no clip here; add drops the empty pointer.
            add(state.motion.clip);
            for (const auto& child : state.motion.children) {
                add(child.clip);
            }
        }
    }
    return clips;
}

// Names compare exactly, case included. The index, or -1, is what conditions, speed parameters and
// blend trees keep, so the parameter list must keep its order once they are read.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

using nlohmann::json;

/// Reads one controller; throws std::runtime_error with the reason.
class ControllerReader {
public:
    // Both arguments are borrowed and must outlive the reader. The controller is filled in place
    // and starts out empty: Read pairs its layers by index with the JSON nodes. After a throw it
    // is left half filled, to be discarded by the caller.
    ControllerReader(AnimatorController& controller, const ClipResolver& clips)
        : controller(controller), clips(clips) {}

    void Read(const json& root) {
        if (!root.is_object()) {
            throw std::runtime_error("not a JSON object");
        }
        if (const auto list = root.find("parameters"); list != root.end()) {
            for (const json& node : Array(*list, "parameters")) {
                AnimatorParameter parameter;
                parameter.name = String(node, "name");
                const std::string type = node.value("type", std::string("Float"));
                const auto parsed = DescribeEnum(AnimatorParameterType{}).Parse(type);
                if (!parsed) {
                    throw std::runtime_error(
                        fmt::format("parameter \"{}\": unknown type \"{}\"", parameter.name, type));
                }
                parameter.type = static_cast<AnimatorParameterType>(*parsed);
                // Defaults are held as floats whatever the parameter's type: true becomes 1, false
                // 0, and the number 3 becomes 3.0.
                if (const auto value = node.find("default"); value != node.end()) {
                    parameter.defaultValue =
                        value->is_boolean() ? (value->get<bool>() ? 1.0f : 0.0f) : value->get<float>();
                }
                parameter.hash = AnimatorHash(parameter.name);
                // Must run before the push_back below, or the parameter would find itself and
                // every declaration would look like a duplicate.
                if (controller.FindParameter(parameter.name) >= 0) {
                    throw std::runtime_error(
                        fmt::format("parameter \"{}\" is declared twice", parameter.name));
                }
                controller.parameters.push_back(std::move(parameter));
            }
        }
        const auto layers = root.find("layers");
        if (layers == root.end()) {
            throw std::runtime_error("no \"layers\"");
        }
        // States first, so that transitions can name states declared after them.
        std::vector<const json*> nodes;
        for (const json& node : Array(*layers, "layers")) {
            AnimatorLayer layer;
            // The layer is not yet in the list, so the count equals its own index: an unnamed
            // first layer becomes "Layer 0".
            layer.name = node.value("name", fmt::format("Layer {}", controller.layers.size()));
            // The first layer defaults to full weight, later ones to 0, so without a "weight" they
            // start with no influence.
            layer.defaultWeight = node.value("weight", controller.layers.empty() ? 1.0f : 0.0f);
            for (const json& stateNode : List(node, "states")) {
                AnimatorState state;
                state.name = String(stateNode, "name");
                state.nameHash = AnimatorHash(state.name);
                // State "Run" in layer "Base" gets the hash of "Base.Run", so equal state names in
                // different layers can be told apart.
                state.fullPathHash = AnimatorHash(layer.name + "." + state.name);
                // The comparison is by hash, so two different names whose hashes collide are
                // refused as well; lookups by name hash would otherwise reach only the first.
                if (layer.FindState(state.nameHash) >= 0) {
                    throw std::runtime_error(
                        fmt::format("layer \"{}\": state \"{}\" is declared twice", layer.name, state.name));
                }
                // Needs state.name set already, since its error message quotes it.
                ReadMotion(stateNode, state);
                state.speed = stateNode.value("speed", 1.0f);
                if (const auto speed = stateNode.find("speedParameter"); speed != stateNode.end()) {
                    state.speedParameter = FloatParameter(speed->get<std::string>());
                }
                if (const auto loop = stateNode.find("loop"); loop != stateNode.end()) {
                    state.loop = loop->get<bool>();
                }
                layer.states.push_back(std::move(state));
            }
            if (const auto initial = node.find("defaultState"); initial != node.end()) {
                // Looks only among this layer's states, so it has to follow the loop above. "Run"
                // and "Base.Run" both work, because FindState checks both hashes.
                layer.defaultState = layer.FindState(AnimatorHash(initial->get<std::string>()));
                if (layer.defaultState < 0) {
                    throw std::runtime_error(fmt::format("layer \"{}\": no default state \"{}\"", layer.name,
                                                         initial->get<std::string>()));
                }
            }
            controller.layers.push_back(std::move(layer));
            // Points into the parsed document, which FromJson keeps alive and unchanged for the
            // whole read. Layers and nodes grow together, so equal indices belong together in the
            // second pass.
            nodes.push_back(&node);
        }
        for (std::size_t l = 0; l < controller.layers.size(); ++l) {
            AnimatorLayer& layer = controller.layers[l];
            const json& node = *nodes[l];
            const json& states = List(node, "states");
            // states[s] is the node of layer.states[s]: the first pass added one state per node in
            // order, or threw. Destinations are looked up in this same layer, so a transition
            // cannot lead into another one.
            for (std::size_t s = 0; s < layer.states.size(); ++s) {
                for (const json& transition : List(states[s], "transitions")) {
                    layer.states[s].transitions.push_back(ReadTransition(transition, layer));
                }
            }
            for (const json& transition : List(node, "anyState")) {
                layer.anyStateTransitions.push_back(ReadTransition(transition, layer));
            }
        }
    }

private:
    /// The array member `key` of `node`; an empty array when there is none.
    static const json& List(const json& node, const char* key) {
        // Static so that a reference can be returned when the key is missing or null; a local
        // array would leave the caller with a dangling one.
        static const json none = json::array();
        const auto found = node.find(key);
        return found == node.end() || found->is_null() ? none : Array(*found, key);
    }
    static const json& Array(const json& node, const char* what) {
        if (!node.is_array()) {
            throw std::runtime_error(fmt::format("\"{}\" must be an array", what));
        }
        return node;
    }
    static std::string String(const json& node, const char* key) {
        const auto found = node.find(key);
        // An empty string counts as missing, so names and references that pass are never blank.
        // The type is tested before get, which gives the plainer error message.
        if (found == node.end() || !found->is_string() || found->get<std::string>().empty()) {
            throw std::runtime_error(fmt::format("missing \"{}\"", key));
        }
        return found->get<std::string>();
    }

    // Used for state speeds and blend trees, which need a continuous value; a bool, integer or
    // trigger of that name is refused just like an unknown one.
    int FloatParameter(const std::string& name) const {
        const int index = controller.FindParameter(name);
        if (index < 0 || controller.parameters[index].type != AnimatorParameterType::Float) {
            throw std::runtime_error(fmt::format("no float parameter \"{}\"", name));
        }
        return index;
    }

    std::shared_ptr<AnimationClip> Clip(const std::string& reference) const {
        // With no resolver, any clip reference fails with "no clips", while a controller that
        // names no clips still loads.
        auto clip = clips ? clips(reference) : Result<std::shared_ptr<AnimationClip>>(Failure{"no clips"});
        if (!clip) {
            throw std::runtime_error(fmt::format("motion \"{}\": {}", reference, clip.Error()));
        }
        return *clip;
    }

    // Both sources are optional and may appear together: "motion" fills the single clip,
    // "blendTree" the children and their parameter. With neither, the state is kept without clips.
    void ReadMotion(const json& node, AnimatorState& state) const {
        if (const auto motion = node.find("motion"); motion != node.end() && !motion->is_null()) {
            state.motion.clip = Clip(motion->get<std::string>());
        }
        const auto tree = node.find("blendTree");
        if (tree == node.end()) {
            return;
        }
        state.motion.blendParameter = FloatParameter(String(*tree, "parameter"));
        for (const json& child : List(*tree, "motions")) {
            AnimatorMotion::Child entry;
            entry.clip = Clip(String(child, "motion"));
            entry.threshold = child.value("threshold", 0.0f);
            entry.timeScale = child.value("timeScale", 1.0f);
            state.motion.children.push_back(std::move(entry));
        }
        if (state.motion.children.empty()) {
            throw std::runtime_error(fmt::format("state \"{}\": a blend tree needs motions", state.name));
        }
        // Leaves the children in ascending threshold order whatever the file's order: 2, 0, 1
        // becomes 0, 1, 2. Being stable, the sort keeps children with equal thresholds in file
        // order.
        std::stable_sort(state.motion.children.begin(), state.motion.children.end(),
                         [](const auto& a, const auto& b) { return a.threshold < b.threshold; });
    }

    // Expects the layer's states to be complete, since the destination is stored as an index into
    // them. It applies equally to transitions of one state and to those from any state.
    AnimatorTransition ReadTransition(const json& node, const AnimatorLayer& layer) const {
        AnimatorTransition transition;
        const std::string to = String(node, "to");
        transition.destination = layer.FindState(AnimatorHash(to));
        if (transition.destination < 0) {
            throw std::runtime_error(
                fmt::format("layer \"{}\": transition to unknown state \"{}\"", layer.name, to));
        }
        if (const auto exit = node.find("exitTime"); exit != node.end() && !exit->is_null()) {
            transition.exitTime = exit->get<float>();
        }
        // Negative durations become 0, so -0.5 reads as an instant switch; a missing one is 0.25.
        transition.duration = std::max(0.0f, node.value("duration", 0.25f));
        transition.fixedDuration = node.value("fixedDuration", true);
        transition.offset = node.value("offset", 0.0f);
        transition.canTransitionToSelf = node.value("canTransitionToSelf", true);
        for (const json& conditionNode : List(node, "conditions")) {
            AnimatorCondition condition;
            const std::string name = String(conditionNode, "parameter");
            condition.parameter = controller.FindParameter(name);
            if (condition.parameter < 0) {
                throw std::runtime_error(fmt::format("condition on unknown parameter \"{}\"", name));
            }
            const std::string mode = conditionNode.value("mode", std::string("If"));
            const auto parsed = DescribeEnum(AnimatorConditionMode{}).Parse(mode);
            if (!parsed) {
                throw std::runtime_error(fmt::format("unknown condition mode \"{}\"", mode));
            }
            condition.mode = static_cast<AnimatorConditionMode>(*parsed);
            condition.threshold = conditionNode.value("threshold", 0.0f);
            transition.conditions.push_back(condition);
        }
        // With neither, nothing would ever say when to take the transition, so it is refused at
        // load time.
        if (transition.conditions.empty() && !transition.exitTime) {
            throw std::runtime_error(fmt::format(
                "layer \"{}\": a transition to \"{}\" needs conditions or an exit time", layer.name, to));
        }
        return transition;
    }

    AnimatorController& controller;
    const ClipResolver& clips;
};

} // namespace

Result<std::shared_ptr<AnimatorController>>
AnimatorController::FromJson(std::string_view text, std::string_view source, const ClipResolver& clips) {
    // The last argument turns parse exceptions off; broken text gives a discarded value instead,
    // tested next.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        return Failure{fmt::format("{}: not JSON", source)};
    }
    auto controller = std::make_shared<AnimatorController>();
    // Catches the reader's own errors and those the JSON library throws on a wrong value type,
    // such as a text "speed". The half-filled controller is dropped with them, so callers get a
    // complete one or a Failure.
    try {
        ControllerReader(*controller, clips).Read(root);
    } catch (const std::exception& error) {
        return Failure{fmt::format("{}: {}", source, error.what())};
    }
    return controller;
}

// A null base is replaced by an empty controller, so later calls can follow base without checking
// it. The parameter shadows the member and has been moved from, hence this->base.
AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base)
    : base(std::move(base)) {
    if (!this->base) {
        this->base = std::make_shared<AnimatorController>();
    }
}

// Removing the old entry first keeps at most one per name, so the latest call wins. A null
// replacement just removes the override, and the base decides again.
void AnimatorOverrideController::Override(std::string_view originalName,
                                          std::shared_ptr<AnimationClip> replacement) {
    overrides.erase(std::remove_if(overrides.begin(), overrides.end(),
                                   [&](const auto& entry) { return entry.first == originalName; }),
                    overrides.end());
    if (replacement) {
        overrides.emplace_back(std::string(originalName), std::move(replacement));
    }
}

// Matches by the original clip's name, first here and then down the chain of bases. A replacement
// found here is final: it is not passed to the base, so the outermost override of a name wins.
std::shared_ptr<AnimationClip>
AnimatorOverrideController::Resolve(const std::shared_ptr<AnimationClip>& original) const {
    // Has to come before the loop, which reads original->name.
    if (!original) {
        return original;
    }
    for (const auto& [name, replacement] : overrides) {
        if (name == original->name) {
            return replacement;
        }
    }
    return base->Resolve(original);
}

Result<std::shared_ptr<AnimatorOverrideController>> AnimatorOverrideController::FromJson(
    std::string_view text, std::string_view source,
    const std::function<Result<std::shared_ptr<RuntimeAnimatorController>>(std::string_view)>& controllers,
    const ClipResolver& clips) {
    const json root = json::parse(text, nullptr, false);
    const auto fail = [&](const std::string& why) { return Failure{fmt::format("{}: {}", source, why)}; };
    // Broken JSON ends up here too, because a discarded value is not an object. The contains test
    // must precede the lookup: operator[] on a const value requires the key to exist.
    if (!root.is_object() || !root.contains("baseController") || !root["baseController"].is_string()) {
        return fail("an override controller names its \"baseController\"");
    }
    // The base may itself be an override controller, in which case Resolve walks through both.
    auto base = controllers(root["baseController"].get<std::string>());
    if (!base) {
        return fail(base.Error());
    }
    auto result = std::make_shared<AnimatorOverrideController>(*base);
    // Without "overrides" the result simply passes every clip through to its base.
    if (const auto list = root.find("overrides"); list != root.end()) {
        if (!list->is_object()) {
            return fail("\"overrides\" must map clip names to clips");
        }
        for (const auto& [name, reference] : list->items()) {
            if (!reference.is_string()) {
                return fail(fmt::format("override of \"{}\" must name a clip", name));
            }
            auto clip = clips(reference.get<std::string>());
            if (!clip) {
                return fail(fmt::format("override of \"{}\": {}", name, clip.Error()));
            }
            // Names are not compared with the base's clips: an entry that matches none is kept and
            // has no effect.
            result->Override(name, *clip);
        }
    }
    return result;
}

} // namespace korvel
