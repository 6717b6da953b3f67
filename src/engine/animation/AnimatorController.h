#pragma once

// Animator controllers: state machines of clips as data (docs/animation.md gives the JSON form),
// and override controllers that swap the clips of another controller.

#include "base/Result.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Resources.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

KORVEL_ENUM(AnimatorParameterType, Float = 1, Int = 3, Bool = 4, Trigger = 9)
KORVEL_ENUM(AnimatorConditionMode, If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7)
/// How a layer's pose meets the layers below it. Only Override: the layer's pose replaces theirs
/// for what it animates, by the layer's weight.
KORVEL_ENUM(AnimatorLayerBlending, Override = 0)

/// The hash by which states and parameters are also found: 32-bit FNV-1a of the name.
int AnimatorHash(std::string_view name);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    /// The start value: a float, an int, or 0/1 for bools and triggers.
    float defaultValue = 0;
    int hash = 0;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    /// Index into the controller's parameters.
    int parameter = -1;
    float threshold = 0;
};

struct AnimatorTransition {
    /// Index of the destination state in the layer.
    int destination = -1;
    /// All must hold.
    std::vector<AnimatorCondition> conditions;
    /// With an exit time, the transition waits until the source state's normalized time reaches it
    /// (on every loop when it is below 1 and the state loops).
    std::optional<float> exitTime;
    /// Cross-fade length: seconds, or a fraction of the source state's length.
    float duration = 0.25f;
    bool fixedDuration = true;
    /// Where the destination starts, as normalized time.
    float offset = 0;
    /// For transitions from any state: whether they may restart the state that plays.
    bool canTransitionToSelf = true;
};

/// A clip, or a one-dimensional blend of clips by a float parameter.
struct AnimatorMotion {
    struct Child {
        std::shared_ptr<AnimationClip> clip;
        float threshold = 0;
        float timeScale = 1;
    };
    /// A plain clip state; null for an empty state or a blend tree.
    std::shared_ptr<AnimationClip> clip;
    /// Index of the float parameter a blend tree follows, or -1 for no blend tree.
    int blendParameter = -1;
    /// Ascending thresholds.
    std::vector<Child> children;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    /// Hash of "Layer Name.State Name".
    int fullPathHash = 0;
    AnimatorMotion motion;
    float speed = 1;
    /// Index of a float parameter that multiplies the speed, or -1.
    int speedParameter = -1;
    /// Overrides the clips' own loop flags when set.
    std::optional<bool> loop;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;
    AnimatorLayerBlending blending = AnimatorLayerBlending::Override;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    /// Checked before the current state's own transitions.
    std::vector<AnimatorTransition> anyStateTransitions;

    /// Index of the state with this name or hash (short or full path), or -1.
    int FindState(int hash) const;
};

/// What animators play: a graph of states and a way to pick each state's clips.
class RuntimeAnimatorController : public Asset {
public:
    /// The states, layers and parameters.
    virtual const std::vector<AnimatorLayer>& Layers() const = 0;
    virtual const std::vector<AnimatorParameter>& Parameters() const = 0;
    /// The clip that plays where the graph names `original`.
    virtual std::shared_ptr<AnimationClip> Resolve(const std::shared_ptr<AnimationClip>& original) const {
        return original;
    }
    /// Every distinct clip the controller plays, after overrides.
    std::vector<std::shared_ptr<AnimationClip>> AnimationClips() const;
};

/// Finds a clip by the reference a controller names it with (a resource path, or a path into the
/// scene package that holds the controller).
using ClipResolver = std::function<Result<std::shared_ptr<AnimationClip>>(std::string_view reference)>;

class AnimatorController final : public RuntimeAnimatorController {
public:
    std::vector<AnimatorLayer> layers;
    std::vector<AnimatorParameter> parameters;

    const std::vector<AnimatorLayer>& Layers() const override { return layers; }
    const std::vector<AnimatorParameter>& Parameters() const override { return parameters; }
    int FindParameter(std::string_view name) const;

    /// A controller from its JSON form; a failure names `source` and the reason.
    static Result<std::shared_ptr<AnimatorController>>
    FromJson(std::string_view text, std::string_view source, const ClipResolver& clips);
};

/// Another controller's graph with some clips replaced, matched by clip name.
class AnimatorOverrideController final : public RuntimeAnimatorController {
public:
    explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base);

    const std::shared_ptr<RuntimeAnimatorController>& Base() const { return base; }
    /// Plays `replacement` wherever the base plays a clip named `originalName`; null removes the
    /// override.
    void Override(std::string_view originalName, std::shared_ptr<AnimationClip> replacement);

    const std::vector<AnimatorLayer>& Layers() const override { return base->Layers(); }
    const std::vector<AnimatorParameter>& Parameters() const override { return base->Parameters(); }
    std::shared_ptr<AnimationClip> Resolve(const std::shared_ptr<AnimationClip>& original) const override;

    /// {"baseController": REFERENCE, "overrides": {"clip name": CLIP REFERENCE}}; `controllers`
    /// finds the base.
    static Result<std::shared_ptr<AnimatorOverrideController>>
    FromJson(std::string_view text, std::string_view source,
             const std::function<Result<std::shared_ptr<RuntimeAnimatorController>>(std::string_view)>&
                 controllers,
             const ClipResolver& clips);

private:
    std::shared_ptr<RuntimeAnimatorController> base;
    std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> overrides;
};

} // namespace korvel
