/*
 * Plays a controller's state graph on a game object and writes the resulting pose to transforms
 * and component properties. AnimationSystem::Animate updates the enabled animators; Update first
 * prepares the runtime state, then steps every layer, then applies one pose. Stepping advances
 * normalized time, reports clip events and starts transitions, while posing turns states into
 * weighted clips, samples them and mixes the layers in order. Parameters are floats stored in the
 * controller's order, so indices held by conditions and blend trees address them directly.
 * Channels resolve to shared binding slots that stay cached until Rebind, so changes to the
 * hierarchy are not noticed before then.
 */
#include "engine/animation/Animator.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Properties.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace korvel {
namespace {

/// Clips shorter than a frame count as one frame, so that normalized time stays finite.
constexpr float ShortestClip = 1.0f / 60.0f;

// Raw pointers to the enabled animators of all scenes; OnEnable adds an entry and OnDisable has to
// take it out again.
struct AnimatorList {
    std::vector<Animator*> enabled;
};

// Maps running time to a place within the clip. Looping keeps the fraction, so 2.25 gives 0.25 and
// -0.25 gives 0.75; otherwise time outside 0 to 1 holds the first or last pose.
float Wrap(float normalizedTime, bool loop) {
    if (loop) {
        return normalizedTime - std::floor(normalizedTime);
    }
    return std::clamp(normalizedTime, 0.0f, 1.0f);
}

// Channel values are stored x, y, z, w, but the constructor takes w first.
Quaternion QuaternionOf(const float* v) {
    return Quaternion(v[3], v[0], v[1], v[2]);
}

} // namespace

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    const int hash = AnimatorHash(stateName);
    return hash == nameHash || hash == fullPathHash;
}

void Animator::Describe(Properties<Animator>& properties) {
    properties.Field("Controller", &Animator::Controller);
    properties.Field("Speed", &Animator::Speed);
    properties.Field("KeepStateOnDisable", &Animator::KeepStateOnDisable);
}

void Animator::OnEnable() {
    Static<AnimatorList>().enabled.push_back(this);
}

void Animator::OnDisable() {
    auto& list = Static<AnimatorList>().enabled;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (!KeepStateOnDisable) {
        // Without this flag the next Prepare cannot see the graph as unchanged, so it restarts the
        // states and resets the parameters to their defaults.
        prepared = false;
    }
}

void AnimationSystem::Animate(float deltaTime) {
    // Iterates over a copy because event listeners can enable or disable animators, which changes
    // the list. An animator enabled during the pass gets its first update in the next one.
    const std::vector<Animator*> animators = Static<AnimatorList>().enabled;
    for (Animator* animator : animators) {
        // One that an earlier animator's event disabled waits for its next turn.
        if (animator->IsActiveAndEnabled()) {
            animator->Update(deltaTime);
        }
    }
}

// Runtime set-up ---------------------------------------------------------------------------------

bool Animator::Ready() const {
    // Assigning another Controller makes this false until the next Prepare, so the const getters
    // do not mix the old runtime state with the new controller.
    return prepared && active && active == Controller;
}

bool Animator::Prepare() {
    if (!Controller) {
        active.reset();
        prepared = false;
        return false;
    }
    if (Ready()) {
        return true;
    }
    // The address of the layer list identifies the graph. Controllers that return the same list,
    // as when only clips are replaced, keep their states, times and parameters across the swap.
    const void* graph = &Controller->Layers();
    // Has to be worked out before the two members below are overwritten.
    const bool sameGraph = prepared && active && graph == activeGraph;
    active = Controller;
    activeGraph = graph;
    // The new controller may resolve to other clips. The object bindings stay, since they depend
    // on channel names and not on clips.
    clipBindings.clear();
    if (!sameGraph) {
        Restart();
    }
    prepared = true;
    return true;
}

// Puts all layers and parameters back to the controller's defaults. Needs `active` to be set.
void Animator::Restart() {
    const auto& graph = active->Layers();
    layers.assign(graph.size(), LayerState{});
    for (std::size_t i = 0; i < graph.size(); ++i) {
        // A layer without states gets -1, which StateOf turns into null and StepLayer skips.
        // Otherwise the index is forced into range: with 3 states, a default of 7 becomes 2.
        layers[i].state = graph[i].states.empty() ? -1
                                                  : std::clamp(graph[i].defaultState, 0,
                                                               static_cast<int>(graph[i].states.size()) - 1);
        layers[i].weight = i == 0 ? 1.0f : graph[i].defaultWeight;
    }
    parameters.clear();
    for (const AnimatorParameter& parameter : active->Parameters()) {
        parameters.push_back(parameter.defaultValue);
    }
}

// The caches go together, because the clip entries hold indices into `bindings`. Needed after
// objects are added, renamed or moved below the animator, as failed lookups are cached too.
void Animator::Rebind() {
    bindings.clear();
    bindingIndex.clear();
    clipBindings.clear();
}

// Parameters ------------------------------------------------------------------------------------

const std::vector<AnimatorParameter>& Animator::Parameters() const {
    static const std::vector<AnimatorParameter> none;
    return Controller ? Controller->Parameters() : none;
}

int Animator::Parameter(std::string_view name) const {
    const auto& list = Parameters();
    const int hash = AnimatorHash(name);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The hash rejects most names cheaply; the name comparison then rules out a collision.
        if (list[i].hash == hash && list[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Animator::HasParameter(std::string_view name) const {
    return Parameter(name) >= 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    // Preparing first keeps a value that is set before the first update; otherwise that update's
    // Restart would replace it with the default. Unknown names are ignored silently.
    Prepare();
    if (const int index = Parameter(name); index >= 0 && index < static_cast<int>(parameters.size())) {
        parameters[index] = value;
    }
}
void Animator::SetInteger(std::string_view name, int value) {
    SetFloat(name, static_cast<float>(value));
}
void Animator::SetBool(std::string_view name, bool value) {
    SetFloat(name, value ? 1.0f : 0.0f);
}
void Animator::SetTrigger(std::string_view name) {
    // The trigger stays set until a transition that tests it begins or ResetTrigger is called; it
    // does not expire after a frame.
    SetFloat(name, 1);
}
void Animator::ResetTrigger(std::string_view name) {
    SetFloat(name, 0);
}
float Animator::GetFloat(std::string_view name) const {
    const int index = Parameter(name);
    // Being const, this cannot prepare the animator, so it returns 0 and not the parameter's
    // default until something else has.
    return index >= 0 && Ready() ? parameters[index] : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    // Rounds to the nearest integer, so a stored 2.6 reads as 3.
    return static_cast<int>(std::lround(GetFloat(name)));
}
bool Animator::GetBool(std::string_view name) const {
    return GetFloat(name) != 0;
}

// Layers and states -----------------------------------------------------------------------------

int Animator::LayerCount() const {
    return Controller ? static_cast<int>(Controller->Layers().size()) : 0;
}

std::string Animator::LayerName(int layer) const {
    return layer >= 0 && layer < LayerCount() ? Controller->Layers()[layer].name : std::string();
}

int Animator::LayerIndex(std::string_view name) const {
    for (int i = 0; i < LayerCount(); ++i) {
        if (Controller->Layers()[i].name == name) {
            return i;
        }
    }
    return -1;
}

float Animator::LayerWeight(int layer) const {
    if (!Ready() || layer < 0 || layer >= static_cast<int>(layers.size())) {
        // Before the runtime state exists, this reports the weight that Restart would give the
        // layer.
        return layer >= 0 && layer < LayerCount()
                   ? (layer == 0 ? 1.0f : Controller->Layers()[layer].defaultWeight)
                   : 0;
    }
    return layers[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 is refused, since the base layer is applied at full weight. Preparing first keeps a
    // later Restart from undoing the new weight.
    if (Prepare() && layer > 0 && layer < static_cast<int>(layers.size())) {
        layers[layer].weight = Mathf::Clamp01(weight);
    }
}

bool Animator::HasState(int layer, int stateHash) const {
    return layer >= 0 && layer < LayerCount() && Controller->Layers()[layer].FindState(stateHash) >= 0;
}

// When several layers contain the state, the lowest index wins.
int Animator::FindLayerWithState(int hash) const {
    for (int i = 0; i < LayerCount(); ++i) {
        if (Controller->Layers()[i].FindState(hash) >= 0) {
            return i;
        }
    }
    return -1;
}

// Returns null for any index out of range, including the -1 of an empty layer, so callers need no
// check of their own. The pointer leads into the active controller's data.
const AnimatorState* Animator::StateOf(int layer, int state) const {
    if (!active || layer < 0 || layer >= static_cast<int>(active->Layers().size())) {
        return nullptr;
    }
    const auto& states = active->Layers()[layer].states;
    return state >= 0 && state < static_cast<int>(states.size()) ? &states[state] : nullptr;
}

// States name their original clips, and the controller may put others in their place. Lengths,
// looping, events and sampling all come through here, so that they agree on the clip.
std::shared_ptr<AnimationClip> Animator::ClipOf(const std::shared_ptr<AnimationClip>& original) const {
    return active ? active->Resolve(original) : original;
}

// Seconds that one pass of the state takes at speed 1. The result is never zero, so callers can
// divide by it.
float Animator::StateLength(const AnimatorState& state) const {
    if (state.motion.blendParameter >= 0) {
        std::vector<Playable> children;
        // Motions adds one entry per child even when the clip is missing, which is what lets the
        // loop below pair both lists by index.
        Motions(state, 0, 1, children);
        float length = 0;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const float scale = std::max(std::abs(state.motion.children[i].timeScale), 1e-3f);
            // A blend tree's length is the weighted mean of its children. Clips of 1 s and 0.6 s
            // at equal weights give 0.8 s; with a time scale of 2 on the second, 0.5 * 1 + 0.5 *
            // 0.3 gives 0.65 s.
            length += children[i].weight *
                      std::max(children[i].clip ? children[i].clip->length : 0.0f, ShortestClip) / scale;
        }
        return std::max(length, ShortestClip);
    }
    const auto clip = ClipOf(state.motion.clip);
    // A state without a clip lasts one second, so its time still advances and exit times can be
    // reached.
    return clip ? std::max(clip->length, ShortestClip) : 1.0f;
}

bool Animator::StateLoops(const AnimatorState& state) const {
    // The state's own setting wins over the clip's. A blend tree otherwise follows its first
    // child, so it must have at least one.
    if (state.loop) {
        return *state.loop;
    }
    const auto clip =
        ClipOf(state.motion.blendParameter >= 0 ? state.motion.children.front().clip : state.motion.clip);
    return clip && clip->loop;
}

// May be zero or negative, in which case the state stands still or runs backwards.
float Animator::StateSpeed(const AnimatorState& state) const {
    float speed = state.speed;
    if (state.speedParameter >= 0 && state.speedParameter < static_cast<int>(parameters.size())) {
        speed *= parameters[state.speedParameter];
    }
    return speed;
}

// Blend trees: each child's weight from the parameter, linear between neighbouring thresholds.
void Animator::Motions(const AnimatorState& state, float normalizedTime, float weight,
                       std::vector<Playable>& out) const {
    const bool loop = StateLoops(state);
    if (state.motion.blendParameter < 0) {
        // A state without a clip adds nothing here, unlike a blend tree's child.
        if (auto clip = ClipOf(state.motion.clip)) {
            out.push_back({std::move(clip), normalizedTime, loop, weight});
        }
        return;
    }
    const auto& children = state.motion.children;
    const float value = state.motion.blendParameter < static_cast<int>(parameters.size())
                            ? parameters[state.motion.blendParameter]
                            : 0.0f;
    // The list may already hold the motions of the outgoing state, so the weights below are
    // written relative to this position.
    const std::size_t first = out.size();
    for (const auto& child : children) {
        // Children share one normalized time, so that clips of different lengths stay in phase,
        // such as the steps of a walk and a run.
        out.push_back({ClipOf(child.clip), normalizedTime, loop, 0});
    }
    // Outside the range of thresholds the nearest end child takes the whole weight. This and the
    // search below rely on ascending thresholds.
    if (value <= children.front().threshold) {
        out[first].weight = weight;
    } else if (value >= children.back().threshold) {
        out[first + children.size() - 1].weight = weight;
    } else {
        for (std::size_t i = 0; i + 1 < children.size(); ++i) {
            const float low = children[i].threshold, high = children[i + 1].threshold;
            // With thresholds 0, 2 and 6, a value of 3 lies in the second pair: t is 0.25, so the
            // middle child gets 0.75 of the weight and the last 0.25. Equal neighbours form an
            // empty interval and are passed over.
            if (value >= low && value < high) {
                const float t = high > low ? (value - low) / (high - low) : 1.0f;
                out[first + i].weight = weight * (1 - t);
                out[first + i + 1].weight = weight * t;
                break;
            }
        }
    }
}

AnimatorStateInfo Animator::InfoOf(int layer, int state, float time) const {
    AnimatorStateInfo info;
    const AnimatorState* found = StateOf(layer, state);
    if (!found) {
        return info;
    }
    info.nameHash = found->nameHash;
    info.fullPathHash = found->fullPathHash;
    info.name = found->name;
    // The time is not wrapped: 2.25 in a looping state means a quarter into the third pass.
    info.normalizedTime = time;
    info.length = StateLength(*found);
    info.speed = StateSpeed(*found);
    info.loop = StateLoops(*found);
    return info;
}

AnimatorStateInfo Animator::CurrentStateInfo(int layer) const {
    if (!Ready() || layer < 0 || layer >= static_cast<int>(layers.size())) {
        return {};
    }
    return InfoOf(layer, layers[layer].state, layers[layer].time);
}

AnimatorStateInfo Animator::NextStateInfo(int layer) const {
    if (!Ready() || layer < 0 || layer >= static_cast<int>(layers.size()) || layers[layer].next < 0) {
        return {};
    }
    return InfoOf(layer, layers[layer].next, layers[layer].nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return Ready() && layer >= 0 && layer < static_cast<int>(layers.size()) && layers[layer].next >= 0;
}

// Covers the current state only, also during a cross-fade. Weights are shares within that state
// and include neither the fade nor the layer's weight.
std::vector<AnimatorClipInfo> Animator::CurrentClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> infos;
    if (!Ready() || layer < 0 || layer >= static_cast<int>(layers.size())) {
        return infos;
    }
    if (const AnimatorState* state = StateOf(layer, layers[layer].state)) {
        std::vector<Playable> motions;
        Motions(*state, layers[layer].time, 1, motions);
        for (auto& motion : motions) {
            if (motion.clip && motion.weight > 0) {
                infos.push_back({motion.clip, motion.weight});
            }
        }
    }
    return infos;
}

// Playing ---------------------------------------------------------------------------------------

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(AnimatorHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!Prepare()) {
        return;
    }
    if (layer < 0) {
        layer = FindLayerWithState(stateHash);
    }
    const int state = layer >= 0 && layer < LayerCount() ? active->Layers()[layer].FindState(stateHash) : -1;
    if (state < 0) {
        Log::Warning("Animator on \"{}\": no state {} to play", gameObject().Name(), stateHash);
        return;
    }
    LayerState& runtime = layers[layer];
    // Cancels a running cross-fade, even if the requested state is already the current one and
    // simply goes on.
    runtime.next = -1;
    // KeepTime lets a state that is already current continue where it is; any other state starts
    // at 0.
    if (normalizedTime == KeepTime) {
        if (runtime.state == state) {
            return;
        }
        normalizedTime = 0;
    }
    runtime.state = state;
    runtime.time = normalizedTime;
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
    if (!Prepare()) {
        return;
    }
    const int hash = AnimatorHash(stateName);
    layer = layer < 0 ? FindLayerWithState(hash) : layer;
    const AnimatorState* current =
        layer >= 0 && layer < LayerCount() ? StateOf(layer, layers[layer].state) : nullptr;
    // The duration is a fraction of the current state's length: 0.25 of a 2 s state fades for 0.5
    // s. Without a current state it is 0, which switches at once. An unknown name also passes
    // through, and the call below logs it.
    const float seconds = current ? normalizedDuration * StateLength(*current) : 0;
    CrossFadeInFixedTime(stateName, seconds, layer, normalizedTimeOffset);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer,
                                    float normalizedTimeOffset) {
    if (!Prepare()) {
        return;
    }
    const int hash = AnimatorHash(stateName);
    layer = layer < 0 ? FindLayerWithState(hash) : layer;
    const int state = layer >= 0 && layer < LayerCount() ? active->Layers()[layer].FindState(hash) : -1;
    if (state < 0) {
        Log::Warning("Animator on \"{}\": no state \"{}\" to cross-fade to", gameObject().Name(), stateName);
        return;
    }
    StartState(layer, state, seconds, normalizedTimeOffset == KeepTime ? 0 : normalizedTimeOffset);
}

// Starts a fade, or switches at once when there is no duration or nothing to fade from. Callers
// must pass valid indices.
void Animator::StartState(int layer, int state, float seconds, float offset) {
    LayerState& runtime = layers[layer];
    if (seconds <= 0 || runtime.state < 0) {
        runtime.state = state;
        runtime.time = offset;
        runtime.next = -1;
        return;
    }
    // The current state keeps playing beside the new one until StepLayer completes the fade. A
    // fade begun during another replaces its target and starts again from zero elapsed time.
    runtime.next = state;
    runtime.nextTime = offset;
    runtime.elapsed = 0;
    runtime.duration = seconds;
}

// Whether the exit time, if there is one, is reached in the step from `before` to `now` and all
// conditions are met. A transition with neither holds at once.
bool Animator::Holds(const AnimatorTransition& transition, float before, float now, bool loops) const {
    if (transition.exitTime) {
        const float exit = *transition.exitTime;
        bool reached;
        if (loops && exit < 1) {
            // Every loop passes the exit point once.
            const float crossing = std::floor(now - exit) + exit;
            reached = crossing > before && crossing <= now;
        } else if (loops) {
            // An exit time of 1 or more counts whole passes, so 2.5 is reached once, in the step
            // that passes two and a half loops.
            reached = before < exit && now >= exit;
        } else {
            // Stays true after the exit point, so a state that has ended can still leave when its
            // conditions are met later.
            reached = now >= exit;
        }
        if (!reached) {
            return false;
        }
    }
    for (const AnimatorCondition& condition : transition.conditions) {
        const float value =
            condition.parameter < static_cast<int>(parameters.size()) ? parameters[condition.parameter] : 0;
        bool holds = false;
        switch (condition.mode) {
        case AnimatorConditionMode::If:
            holds = value != 0;
            break;
        case AnimatorConditionMode::IfNot:
            holds = value == 0;
            break;
        case AnimatorConditionMode::Greater:
            holds = value > condition.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = value < condition.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // Integers are stored as floats, so both sides are rounded before they are compared.
            holds = std::lround(value) == std::lround(condition.threshold);
            break;
        case AnimatorConditionMode::NotEqual:
            holds = std::lround(value) != std::lround(condition.threshold);
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

void Animator::Begin(int layer, const AnimatorTransition& transition) {
    // Triggers are used up by the transition they fire.
    const auto& list = active->Parameters();
    for (const AnimatorCondition& condition : transition.conditions) {
        if (list[condition.parameter].type == AnimatorParameterType::Trigger) {
            parameters[condition.parameter] = 0;
        }
    }
    // The source is looked up before StartState, which may already replace the layer's current
    // state.
    const AnimatorState* source = StateOf(layer, layers[layer].state);
    float seconds = transition.duration;
    if (!transition.fixedDuration && source) {
        // A relative duration is a share of the source's real playing time: 0.25 of a 2 s state at
        // speed 2 gives 0.25 s. The lower bound avoids a division by zero for a stopped state.
        seconds *= StateLength(*source) / std::max(std::abs(StateSpeed(*source)), 1e-6f);
    }
    StartState(layer, transition.destination, seconds, transition.offset);
}

// Advances one layer by scaled seconds: time and events first, then either the running fade or the
// search for a transition.
void Animator::StepLayer(int index, float deltaTime) {
    LayerState& runtime = layers[index];
    const AnimatorLayer& layer = active->Layers()[index];
    const AnimatorState* state = StateOf(index, runtime.state);
    if (!state) {
        return;
    }
    const float before = runtime.time;
    // Time counts passes of the state: 0.1 s at speed 1 in a 2 s state adds 0.05. It keeps growing
    // over loops, because exit times and events are found by comparing it before and after the
    // step.
    runtime.time += deltaTime * StateSpeed(*state) / StateLength(*state);
    FireEvents(*state, before, runtime.time);
    if (runtime.next >= 0) {
        if (const AnimatorState* next = StateOf(index, runtime.next)) {
            const float nextBefore = runtime.nextTime;
            runtime.nextTime += deltaTime * StateSpeed(*next) / StateLength(*next);
            FireEvents(*next, nextBefore, runtime.nextTime);
        }
        runtime.elapsed += deltaTime;
        // The incoming state becomes the current one and keeps the time it gained during the fade,
        // so its motion does not jump.
        if (runtime.elapsed >= runtime.duration) {
            runtime.state = runtime.next;
            runtime.time = runtime.nextTime;
            runtime.next = -1;
        }
        // No transition is looked for during a fade, nor in the step that ends it. Triggers set
        // meanwhile stay set for a later step.
        return;
    }
    const bool loops = StateLoops(*state);
    // Transitions from any state go before the state's own, and the first that holds wins, so list
    // order is priority.
    for (const AnimatorTransition& transition : layer.anyStateTransitions) {
        if ((transition.canTransitionToSelf || transition.destination != runtime.state) &&
            Holds(transition, before, runtime.time, loops)) {
            Begin(index, transition);
            return;
        }
    }
    for (const AnimatorTransition& transition : state->transitions) {
        if (Holds(transition, before, runtime.time, loops)) {
            Begin(index, transition);
            return;
        }
    }
}

void Animator::FireEvents(const AnimatorState& state, float before, float now) {
    // Blend trees report no events, and neither does time that stands still or runs backwards.
    if (state.motion.blendParameter >= 0 || now <= before) {
        return;
    }
    const auto clip = ClipOf(state.motion.clip);
    if (!clip || clip->events.empty()) {
        return;
    }
    const bool loops = StateLoops(state);
    // Uses the same lower bound as StateLength, so events and state time share one scale.
    const float length = std::max(clip->length, ShortestClip);
    for (const AnimationEvent& event : clip->events) {
        const float at = event.time / length;
        // The interval leaves out `before` and includes `now`, so adjoining steps do not report an
        // event twice. In a looping 2 s clip an event at 0.5 s has `at` 0.25; a step from 1.2 to
        // 1.3 passes it at 1.25. A step over several loops reports it once.
        const bool passed = loops ? std::floor(now - at) + at > before && std::floor(now - at) + at <= now
                                  : at > before && at <= now;
        if (!passed) {
            continue;
        }
        // Listeners are the components on the animator's own object. Layer weight plays no part,
        // so a layer at weight 0 still reports its events.
        for (Component* component : gameObject().Components()) {
            if (auto* listener = dynamic_cast<AnimationEventListener*>(component);
                listener && component->IsActiveAndEnabled()) {
                // An exception is reported here so that the remaining listeners, layers and
                // animators still get their turn.
                try {
                    listener->OnAnimationEvent(event);
                } catch (...) {
                    ReportEscapedException(std::current_exception(), "animation event");
                }
            }
        }
    }
}

void Animator::Update(float deltaTime) {
    if (!Prepare()) {
        return;
    }
    const float scaled = deltaTime * Speed;
    // All layers step before the pose is built, so the pose shows every layer at its new time.
    for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
        StepLayer(i, scaled);
    }
    ApplyPose();
}

// Binding and writing the pose ------------------------------------------------------------------

int Animator::BindingFor(const AnimationChannel& channel) {
    // Channels of different clips that animate the same value share one slot, which is what lets
    // ApplyPose blend them.
    const auto key =
        std::make_tuple(channel.path, static_cast<int>(channel.target), channel.component, channel.property);
    if (const auto found = bindingIndex.find(key); found != bindingIndex.end()) {
        return found->second;
    }
    Binding binding;
    binding.target = channel.target;
    // Paths start below the animator's own transform, and an empty path means that transform
    // itself.
    Transform* target = channel.path.empty() ? &transform() : transform().Find(channel.path);
    if (target) {
        binding.object = &target->gameObject();
        if (channel.target == ChannelTarget::Property) {
            Component* component = nullptr;
            if (auto bound = AnimationBindings::Bind(target->gameObject(), channel.component,
                                                     channel.property, &component)) {
                binding.property = std::move(*bound);
                binding.component = component;
                binding.valid = true;
            }
        } else {
            binding.valid = true;
        }
    }
    const int index = static_cast<int>(bindings.size());
    // Stored even when nothing was found, with `valid` false, so a missing target is not searched
    // for again on every frame. Indices stay correct because the list only grows until Rebind.
    bindings.push_back(std::move(binding));
    bindingIndex.emplace(key, index);
    return index;
}

const Animator::ClipBindings& Animator::BindingsOf(const std::shared_ptr<AnimationClip>& clip) {
    auto found = clipBindings.find(clip.get());
    if (found != clipBindings.end()) {
        return found->second;
    }
    ClipBindings entry;
    // The entry keeps the clip alive, so its address, used as the key, cannot pass to another clip
    // while the entry exists.
    entry.clip = clip;
    for (const AnimationChannel& channel : clip->channels) {
        // One index per channel in the clip's order; ApplyPose relies on the two lists matching.
        entry.channelBinding.push_back(BindingFor(channel));
    }
    return clipBindings.emplace(clip.get(), std::move(entry)).first->second;
}

// Builds the pose in three stages: a weighted average of the clips within a layer, a mix of the
// layers from the base up, and one write per animated value at the end.
void Animator::ApplyPose() {
    finalPose.assign(bindings.size(), Accumulator{});
    finalTouched.assign(bindings.size(), 0);
    for (int index = 0; index < static_cast<int>(layers.size()); ++index) {
        const LayerState& runtime = layers[index];
        const float layerWeight = index == 0 ? 1.0f : runtime.weight;
        if (layerWeight <= 0) {
            continue;
        }
        playables.clear();
        // The incoming state's share grows linearly: 0.1 s into a 0.4 s fade it is 0.25, and the
        // outgoing state keeps 0.75.
        const float blend = runtime.next >= 0 && runtime.duration > 0
                                ? Mathf::Clamp01(runtime.elapsed / runtime.duration)
                                : 0;
        if (const AnimatorState* state = StateOf(index, runtime.state)) {
            Motions(*state, runtime.time, 1 - blend, playables);
        }
        if (runtime.next >= 0) {
            if (const AnimatorState* next = StateOf(index, runtime.next)) {
                Motions(*next, runtime.nextTime, blend, playables);
            }
        }
        touchedList.clear();
        for (const Playable& playable : playables) {
            if (!playable.clip || playable.weight <= 0) {
                continue;
            }
            // May add bindings for a clip played for the first time, which is why the pose arrays
            // are checked for size below.
            const ClipBindings& clipBinding = BindingsOf(playable.clip);
            const float time = Wrap(playable.normalizedTime, playable.loop) * playable.clip->length;
            for (std::size_t c = 0; c < playable.clip->channels.size(); ++c) {
                const int b = clipBinding.channelBinding[c];
                if (b < 0 || !bindings[b].valid) {
                    continue;
                }
                if (layerPose.size() < bindings.size()) {
                    layerPose.resize(bindings.size());
                    touched.resize(bindings.size(), 0);
                }
                if (finalPose.size() < bindings.size()) {
                    finalPose.resize(bindings.size());
                    finalTouched.resize(bindings.size(), 0);
                }
                // SampleChannel writes nothing for a channel without keys, so these values would
                // then be used; for a rotation they are the identity.
                float value[4] = {0, 0, 0, 1};
                SampleChannel(playable.clip->channels[c], time, value);
                Accumulator& sum = layerPose[b];
                // Sums from earlier layers or frames are still in the array, so the first use in
                // this layer clears the slot.
                if (!touched[b]) {
                    touched[b] = 1;
                    touchedList.push_back(b);
                    sum = Accumulator{};
                }
                const int width = ValuesPerKey(bindings[b].target);
                float sign = 1;
                if (bindings[b].target == ChannelTarget::Rotation && sum.weight > 0) {
                    // Keep quaternions in one hemisphere so that they average.
                    const float dot = sum.value[0] * value[0] + sum.value[1] * value[1] +
                                      sum.value[2] * value[2] + sum.value[3] * value[3];
                    // A quaternion and its negative are the same rotation, yet adding them cancels
                    // out: (0, 0, 0, 1) and (0, 0, 0, -1) at equal weights sum to zero. Flipping
                    // the sign against the sum so far prevents that.
                    sign = dot < 0 ? -1.0f : 1.0f;
                }
                for (int i = 0; i < width; ++i) {
                    sum.value[i] += value[i] * playable.weight * sign;
                }
                sum.weight += playable.weight;
            }
        }
        for (const int b : touchedList) {
            // Resets the flag for the next layer; only the slots in use are visited.
            touched[b] = 0;
            Accumulator& sum = layerPose[b];
            if (sum.weight <= 0) {
                continue;
            }
            const Binding& binding = bindings[b];
            float value[4];
            for (int i = 0; i < 4; ++i) {
                // Dividing by the collected weight gives a value animated by just some of the
                // clips its full size. If only a clip at weight 0.25 moves an object, its value
                // counts whole.
                value[i] = sum.value[i] / sum.weight;
            }
            Accumulator& result = finalPose[b];
            if (layerWeight < 1 && !finalTouched[b]) {
                // A partial layer over nothing else blends with the value as it stands.
                GameObject* object = binding.object.Get();
                if (!object) {
                    continue;
                }
                Transform& t = object->transform();
                switch (binding.target) {
                case ChannelTarget::Position:
                    std::copy_n(&t.LocalPosition()[0], 3, result.value);
                    break;
                case ChannelTarget::Scale:
                    std::copy_n(&t.LocalScale()[0], 3, result.value);
                    break;
                case ChannelTarget::Rotation: {
                    const Quaternion q = t.LocalRotation();
                    result.value[0] = q.x, result.value[1] = q.y, result.value[2] = q.z,
                    result.value[3] = q.w;
                    break;
                }
                case ChannelTarget::Property:
                    // Without a way to read the property, blending starts from the layer's own
                    // value, which then applies in full.
                    result.value[0] =
                        binding.component && binding.property.get ? binding.property.get() : value[0];
                    break;
                }
                // Marked as set so that the code below blends from the value just read and does
                // not overwrite it.
                finalTouched[b] = 1;
            }
            if (!finalTouched[b]) {
                std::copy_n(value, 4, result.value);
                finalTouched[b] = 1;
            } else if (binding.target == ChannelTarget::Rotation) {
                const Quaternion q =
                    Slerp(QuaternionOf(result.value), glm::normalize(QuaternionOf(value)), layerWeight);
                result.value[0] = q.x, result.value[1] = q.y, result.value[2] = q.z, result.value[3] = q.w;
            } else {
                for (int i = 0; i < 4; ++i) {
                    // Moves the result towards this layer by its weight: from 2 towards 4 at 0.25
                    // gives 2.5. At weight 1 the layer replaces what lies below it.
                    result.value[i] += (value[i] - result.value[i]) * layerWeight;
                }
            }
        }
    }
    for (std::size_t b = 0; b < bindings.size() && b < finalTouched.size(); ++b) {
        // Values that no playing clip animates are not written, so they keep whatever they last
        // had.
        if (!finalTouched[b]) {
            continue;
        }
        const Binding& binding = bindings[b];
        const float* v = finalPose[b].value;
        if (binding.target == ChannelTarget::Property) {
            // Properties go through their setter and need the component; transforms below need the
            // object. A target that is no longer there is skipped, and the rest of the pose is
            // still written.
            if (binding.component && binding.property.set) {
                binding.property.set(v[0]);
            }
            continue;
        }
        GameObject* object = binding.object.Get();
        if (!object) {
            continue;
        }
        switch (binding.target) {
        case ChannelTarget::Position:
            object->transform().SetLocalPosition({v[0], v[1], v[2]});
            break;
        case ChannelTarget::Rotation:
            object->transform().SetLocalRotation(glm::normalize(QuaternionOf(v)));
            break;
        case ChannelTarget::Scale:
            object->transform().SetLocalScale({v[0], v[1], v[2]});
            break;
        case ChannelTarget::Property:
            break;
        }
    }
}

} // namespace korvel
