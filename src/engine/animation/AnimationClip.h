#pragma once

// Animation clips: plain data that animators and the legacy player sample. Importers (glTF, the
// JSON clip files of scene packages) fill these structures; nothing here knows of the scene.

#include "base/Maths.h"
#include "base/Result.h"
#include "engine/scene/Resources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

/// How values between two keys are found.
enum class KeyInterpolation {
    /// The earlier key's value holds until the next key.
    Step,
    /// Straight lines; rotations are spherically interpolated.
    Linear,
    /// Cubic Hermite splines with an in-tangent and an out-tangent per key, as glTF 2.0's
    /// CUBICSPLINE: tangents are in value units per second.
    Cubic,
};

/// What a channel animates on its target object.
enum class ChannelTarget {
    /// Transform local position, 3 values a key.
    Position,
    /// Transform local rotation, a quaternion as x, y, z, w: 4 values a key.
    Rotation,
    /// Transform local scale, 3 values a key.
    Scale,
    /// A float property of a component, 1 value a key (see `component` and `property`).
    Property,
};

/// The number of values a key holds for a target (without tangents).
constexpr int ValuesPerKey(ChannelTarget target) {
    return target == ChannelTarget::Rotation ? 4 : (target == ChannelTarget::Property ? 1 : 3);
}

/// One animated value of one object.
struct AnimationChannel {
    /// The animated object: names below the animated root joined by '/' ("Hips/Spine"); empty for
    /// the root itself.
    std::string path;
    ChannelTarget target = ChannelTarget::Position;
    /// For ChannelTarget::Property: the component's registered type name ("Light", "MeshRenderer")
    /// and the property, as its property table names it ("Intensity"), or a component of a vector or
    /// colour property ("Offset.y", "Tint.a"). Other binders (a renderer's material colours,
    /// "material._Color.r") are added with AnimationBindings::AddBinder.
    std::string component;
    std::string property;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    /// Key times in seconds, ascending.
    std::vector<float> times;
    /// ValuesPerKey(target) floats a key; with Cubic, three groups a key in the order in-tangent,
    /// value, out-tangent (as glTF stores them).
    std::vector<float> values;

    /// Whether the arrays agree with each other (sizes, ascending times).
    bool IsWellFormed() const;
};

/// The channel's value at `time` seconds (clamped to its keys) into `out`, which holds
/// ValuesPerKey(channel.target) floats. Rotations come out normalized. Nothing is written for a
/// channel without keys.
void SampleChannel(const AnimationChannel& channel, float time, float* out);

/// A named point in a clip that an animator reports when its playback passes it.
struct AnimationEvent {
    float time = 0;
    std::string name;
};

/// A clip: channels over a common time line. Shared between animators; immutable once made.
class AnimationClip : public Asset {
public:
    std::string name;
    /// Seconds; at least the last key's time.
    float length = 0;
    /// Whether states playing this clip wrap around at its end.
    bool loop = false;
    /// Keys a second the clip was authored with; informational.
    float frameRate = 60;
    std::vector<AnimationChannel> channels;
    std::vector<AnimationEvent> events;

    /// Sets `length` to the last key time when it is shorter.
    void FitLength();

    /// A clip from its JSON form (see docs/animation.md); a failure names `source` and the reason.
    static Result<std::shared_ptr<AnimationClip>> FromJson(std::string_view text, std::string_view source);
    std::string ToJson() const;
};

} // namespace korvel
