#pragma once

#include "engine/animation/AnimationBindings.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Handle.h"

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace korvel {

template <class T>
class Properties;

/// Where a layer of an animator stands.
struct AnimatorStateInfo {
    int nameHash = 0;
    int fullPathHash = 0;
    std::string name;
    /// 1 is one run through the state; above 1, further loops or time past its end.
    float normalizedTime = 0;
    /// Seconds of one run at speed 1.
    float length = 0;
    float speed = 1;
    bool loop = false;

    bool IsName(std::string_view stateName) const;
};

struct AnimatorClipInfo {
    std::shared_ptr<AnimationClip> clip;
    float weight = 0;
};

/// Receives the events of the clips its object's animator plays.
class AnimationEventListener {
public:
    virtual ~AnimationEventListener() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

/// Plays a controller's state machine over the object and its descendants: each frame in the
/// engine's animation stage, its layers advance, take their transitions, and write the blended
/// pose into the transforms and properties their clips name.
class Animator final : public Component {
public:
    static void Describe(Properties<Animator>& properties);

    /// What plays; changing it restarts the state machine, unless the new controller shares the
    /// old one's graph (an override controller of it, or its base), when only the clips change.
    std::shared_ptr<RuntimeAnimatorController> Controller;
    /// Multiplies time for every layer.
    float Speed = 1;
    /// Keep states, times and parameters while the object is inactive; else it starts over at
    /// its default states when enabled again.
    bool KeepStateOnDisable = false;

    static int StringToHash(std::string_view name) { return AnimatorHash(name); }

    // Parameters. Unknown names are ignored (and read as 0 or false).
    const std::vector<AnimatorParameter>& Parameters() const;
    bool HasParameter(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    // Layers.
    int LayerCount() const;
    std::string LayerName(int layer) const;
    /// -1 when there is none.
    int LayerIndex(std::string_view name) const;
    float LayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    bool HasState(int layer, int stateHash) const;

    static constexpr float KeepTime = -std::numeric_limits<float>::infinity();
    /// Switches to a state at once, without a cross-fade. `layer` -1 takes the first layer that
    /// has it. With KeepTime a state that already plays goes on, another starts at 0.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = KeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = KeepTime);
    /// Blends into a state over a fraction of the current state's length.
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = KeepTime);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1,
                              float normalizedTimeOffset = KeepTime);

    AnimatorStateInfo CurrentStateInfo(int layer) const;
    /// The state a layer blends into; empty while it is not in a transition.
    AnimatorStateInfo NextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    std::vector<AnimatorClipInfo> CurrentClipInfo(int layer) const;

    /// Advances by `deltaTime` seconds (times Speed) and writes the pose; the animation system
    /// calls this each frame for enabled animators.
    void Update(float deltaTime);
    /// Finds the animated objects and properties again (after the hierarchy changed).
    void Rebind();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerState {
        int state = -1;
        float time = 0;
        int next = -1;
        float nextTime = 0;
        float elapsed = 0;
        float duration = 0;
        float weight = 1;
    };
    struct Binding {
        ChannelTarget target = ChannelTarget::Position;
        Handle<GameObject> object;
        Handle<Component> component;
        AnimationBindings::FloatBinding property;
        bool valid = false;
    };
    struct ClipBindings {
        std::shared_ptr<AnimationClip> clip;
        std::vector<int> channelBinding;
    };
    struct Accumulator {
        float value[4] = {0, 0, 0, 0};
        float weight = 0;
    };
    struct Playable {
        std::shared_ptr<AnimationClip> clip;
        float normalizedTime = 0;
        bool loop = false;
        float weight = 0;
    };

    bool Ready() const;
    /// Makes sure the runtime matches the controller; false without one.
    bool Prepare();
    void Restart();
    const AnimatorState* StateOf(int layer, int state) const;
    std::shared_ptr<AnimationClip> ClipOf(const std::shared_ptr<AnimationClip>& original) const;
    float StateLength(const AnimatorState& state) const;
    bool StateLoops(const AnimatorState& state) const;
    float StateSpeed(const AnimatorState& state) const;
    void Motions(const AnimatorState& state, float normalizedTime, float weight,
                 std::vector<Playable>& out) const;
    AnimatorStateInfo InfoOf(int layer, int state, float time) const;
    int Parameter(std::string_view name) const;
    void StepLayer(int index, float deltaTime);
    bool Holds(const AnimatorTransition& transition, float before, float now, bool loops) const;
    void Begin(int layer, const AnimatorTransition& transition);
    void StartState(int layer, int state, float seconds, float offset);
    int FindLayerWithState(int hash) const;
    const ClipBindings& BindingsOf(const std::shared_ptr<AnimationClip>& clip);
    int BindingFor(const AnimationChannel& channel);
    void ApplyPose();
    void FireEvents(const AnimatorState& state, float before, float now);

    /// The controller the runtime was built for, and its graph.
    std::shared_ptr<RuntimeAnimatorController> active;
    const void* activeGraph = nullptr;
    std::vector<LayerState> layers;
    std::vector<float> parameters;
    bool prepared = false;

    std::vector<Binding> bindings;
    std::map<std::tuple<std::string, int, std::string, std::string>, int> bindingIndex;
    std::unordered_map<const AnimationClip*, ClipBindings> clipBindings;
    // Scratch for ApplyPose, kept between frames to spare allocations.
    std::vector<Accumulator> layerPose;
    std::vector<Accumulator> finalPose;
    std::vector<char> finalTouched;
    std::vector<char> touched;
    std::vector<int> touchedList;
    std::vector<Playable> playables;
};

/// Runs the enabled animators in the engine's animation stage.
class AnimationSystem final : public EngineSystem {
public:
    void Animate(float deltaTime) override;
};

} // namespace korvel
