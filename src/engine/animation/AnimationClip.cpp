/*
 * Reads clips from JSON, writes them back and evaluates single channels at a given time. FromJson
 * checks each channel with IsWellFormed before keeping it and finally stretches the clip over its
 * last key; SampleChannel later relies on the ascending times this ensures. A channel's values are
 * one flat array, a run of equal width for each key, and Groups tells how many runs of values a
 * key takes, which the check and the sampler must agree on.
 */
#include "engine/animation/AnimationClip.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace korvel {
namespace {

// A cubic key stores three groups in the order in-tangent, value, out-tangent; the other kinds
// store the value alone.
int Groups(const AnimationChannel& channel) {
    return channel.interpolation == KeyInterpolation::Cubic ? 3 : 1;
}

const char* TargetName(ChannelTarget target) {
    switch (target) {
    case ChannelTarget::Position:
        return "position";
    case ChannelTarget::Rotation:
        return "rotation";
    case ChannelTarget::Scale:
        return "scale";
    case ChannelTarget::Property:
        return "property";
    }
    return "position";
}

const char* InterpolationName(KeyInterpolation interpolation) {
    switch (interpolation) {
    case KeyInterpolation::Step:
        return "step";
    case KeyInterpolation::Linear:
        return "linear";
    case KeyInterpolation::Cubic:
        return "cubic";
    }
    return "linear";
}

// Scales the quaternion to unit length. One too short to divide by becomes the identity (0, 0, 0,
// 1).
void Normalize4(float* q) {
    const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (length > 1e-12f) {
        for (int i = 0; i < 4; ++i) {
            q[i] /= length;
        }
    } else {
        q[0] = q[1] = q[2] = 0;
        q[3] = 1;
    }
}

} // namespace

// The count must match exactly: at four values a key, two cubic rotation keys need 2 * 4 * 3 = 24
// numbers. A channel with no keys and no values passes.
bool AnimationChannel::IsWellFormed() const {
    const std::size_t width = static_cast<std::size_t>(ValuesPerKey(target) * Groups(*this));
    if (values.size() != times.size() * width) {
        return false;
    }
    for (std::size_t i = 0; i < times.size(); ++i) {
        // Equal neighbouring times are allowed, which makes a jump possible; falling ones would
        // break the binary search in SampleChannel.
        if (!std::isfinite(times[i]) || (i > 0 && times[i] < times[i - 1])) {
            return false;
        }
    }
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// Writes ValuesPerKey floats to out, which must have room for them. A channel without keys, or
// with too few values, leaves out untouched, so the caller's earlier contents remain.
void SampleChannel(const AnimationChannel& channel, float time, float* out) {
    const int width = ValuesPerKey(channel.target);
    const std::size_t count = channel.times.size();
    const int groups = Groups(channel);
    if (count == 0 || channel.values.size() < count * width * groups) {
        return;
    }
    // The value of key k (the middle group of a cubic key).
    const auto value = [&](std::size_t k) {
        return channel.values.data() + (k * groups + (groups == 3 ? 1 : 0)) * width;
    };
    // Times outside the keys hold the first or last value. This also ensures that the search below
    // finds a key on either side.
    if (count == 1 || time <= channel.times.front()) {
        std::copy_n(value(0), width, out);
    } else if (time >= channel.times.back()) {
        std::copy_n(value(count - 1), width, out);
    } else {
        // Finds the first key later than time. With keys at 0, 1 and 3 and time 2, k1 is 2, k0 is
        // 1 and u is (2 - 1) / (3 - 1) = 0.5. Where two keys share a time, the later one is taken
        // as k0.
        const auto upper = std::upper_bound(channel.times.begin(), channel.times.end(), time);
        const std::size_t k1 = static_cast<std::size_t>(upper - channel.times.begin());
        const std::size_t k0 = k1 - 1;
        const float t0 = channel.times[k0], t1 = channel.times[k1];
        const float span = t1 - t0;
        const float u = span > 0 ? (time - t0) / span : 0;
        const float* a = value(k0);
        const float* b = value(k1);
        switch (channel.interpolation) {
        case KeyInterpolation::Step:
            // Holds the earlier key's value until the next key's time is reached.
            std::copy_n(a, width, out);
            break;
        case KeyInterpolation::Linear:
            if (channel.target == ChannelTarget::Rotation) {
                // Keys are stored as x, y, z, w, while the constructor takes w first. Both ends
                // are normalised because slerp expects unit quaternions.
                const Quaternion qa(a[3], a[0], a[1], a[2]);
                const Quaternion qb(b[3], b[0], b[1], b[2]);
                const Quaternion q = glm::slerp(glm::normalize(qa), glm::normalize(qb), u);
                out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
            } else {
                for (int i = 0; i < width; ++i) {
                    out[i] = a[i] + (b[i] - a[i]) * u;
                }
            }
            break;
        case KeyInterpolation::Cubic: {
            // Hermite between the value of k0 with its out-tangent and that of k1 with its in-tangent.
            const float* outTangent = channel.values.data() + (k0 * 3 + 2) * width;
            const float* inTangent = channel.values.data() + (k1 * 3 + 0) * width;
            const float u2 = u * u, u3 = u2 * u;
            // The four weights of the Hermite curve. At u = 0.5 they are 0.5, 0.125, 0.5 and
            // -0.125, so equal tangents cancel out at the middle.
            const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2,
                        h11 = u3 - u2;
            for (int i = 0; i < width; ++i) {
                // Tangents are slopes per unit of time, while u runs from 0 to 1, so they are
                // multiplied by the distance between the keys.
                out[i] = h00 * a[i] + h10 * span * outTangent[i] + h01 * b[i] + h11 * span * inTangent[i];
            }
            break;
        }
        }
    }
    // Copied keys and cubic blends need not have unit length, so every rotation is normalised on
    // the way out.
    if (channel.target == ChannelTarget::Rotation) {
        Normalize4(out);
    }
}

// Only ever lengthens: a clip of length 1 whose last key is at 2.5 becomes 2.5, while one of
// length 4 keeps its rest after the last key. The last time is enough, as times ascend. Events do
// not count.
void AnimationClip::FitLength() {
    for (const AnimationChannel& channel : channels) {
        if (!channel.times.empty()) {
            length = std::max(length, channel.times.back());
        }
    }
}

// Gives a whole clip or a failure that names the source; one bad channel rejects the clip.
Result<std::shared_ptr<AnimationClip>> AnimationClip::FromJson(std::string_view text,
                                                               std::string_view source) {
    // With exceptions turned off, text that cannot be parsed gives a discarded value. That is no
    // object either, so it fails at the test below.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    const auto fail = [&](const std::string& why) { return Failure{fmt::format("{}: {}", source, why)}; };
    if (!root.is_object()) {
        return fail("not a JSON object");
    }
    auto clip = std::make_shared<AnimationClip>();
    // A missing key takes its default, but one of the wrong type makes value() throw; the handler
    // at the end turns that into a failure.
    try {
        clip->name = root.value("name", std::string());
        clip->length = root.value("length", 0.0f);
        clip->loop = root.value("loop", false);
        clip->frameRate = root.value("frameRate", 60.0f);
        if (!std::isfinite(clip->length) || clip->length < 0) {
            return fail("\"length\" must be a non-negative number");
        }
        const auto channels = root.find("channels");
        if (channels != root.end() && !channels->is_array()) {
            return fail("\"channels\" must be an array");
        }
        if (channels != root.end()) {
            for (std::size_t i = 0; i < channels->size(); ++i) {
                const nlohmann::json& node = (*channels)[i];
                if (!node.is_object()) {
                    return fail(fmt::format("channel {} is not an object", i));
                }
                AnimationChannel channel;
                channel.path = node.value("path", std::string());
                const std::string target = node.value("target", std::string("position"));
                if (target == "position") {
                    channel.target = ChannelTarget::Position;
                } else if (target == "rotation") {
                    channel.target = ChannelTarget::Rotation;
                } else if (target == "scale") {
                    channel.target = ChannelTarget::Scale;
                } else if (target == "property") {
                    channel.target = ChannelTarget::Property;
                } else {
                    return fail(fmt::format("channel {}: unknown target \"{}\"", i, target));
                }
                channel.component = node.value("component", std::string());
                channel.property = node.value("property", std::string());
                // Without both names there would be nothing for the channel to bind to.
                if (channel.target == ChannelTarget::Property &&
                    (channel.component.empty() || channel.property.empty())) {
                    return fail(
                        fmt::format("channel {}: a property channel names its component and property", i));
                }
                const std::string interpolation = node.value("interpolation", std::string("linear"));
                if (interpolation == "step") {
                    channel.interpolation = KeyInterpolation::Step;
                } else if (interpolation == "linear") {
                    channel.interpolation = KeyInterpolation::Linear;
                } else if (interpolation == "cubic") {
                    channel.interpolation = KeyInterpolation::Cubic;
                } else {
                    return fail(fmt::format("channel {}: unknown interpolation \"{}\"", i, interpolation));
                }
                channel.times = node.value("times", std::vector<float>());
                channel.values = node.value("values", std::vector<float>());
                // Must come after target and interpolation are set, since both decide how many
                // values a key needs. If "times" and "values" are both absent, the channel is kept
                // without keys.
                if (!channel.IsWellFormed()) {
                    return fail(fmt::format("channel {}: times must ascend and values must number {} a key",
                                            i, ValuesPerKey(channel.target) * Groups(channel)));
                }
                clip->channels.push_back(std::move(channel));
            }
        }
        if (const auto events = root.find("events"); events != root.end()) {
            for (const nlohmann::json& node : *events) {
                // The time is required, and at() throws without it; the name may be missing and is
                // then empty.
                clip->events.push_back({node.at("time").get<float>(), node.value("name", std::string())});
            }
        }
    } catch (const nlohmann::json::exception& error) {
        return fail(fmt::format("malformed clip ({})", error.what()));
    }
    clip->FitLength();
    return clip;
}

// Writes the same keys and words that FromJson reads, so a well-formed clip can be read back.
// Component and property are written for property channels only, and "events" only when there are
// some.
std::string AnimationClip::ToJson() const {
    nlohmann::json root;
    root["name"] = name;
    root["length"] = length;
    root["loop"] = loop;
    root["frameRate"] = frameRate;
    root["channels"] = nlohmann::json::array();
    for (const AnimationChannel& channel : channels) {
        nlohmann::json node;
        node["path"] = channel.path;
        node["target"] = TargetName(channel.target);
        if (channel.target == ChannelTarget::Property) {
            node["component"] = channel.component;
            node["property"] = channel.property;
        }
        node["interpolation"] = InterpolationName(channel.interpolation);
        node["times"] = channel.times;
        node["values"] = channel.values;
        root["channels"].push_back(std::move(node));
    }
    if (!events.empty()) {
        root["events"] = nlohmann::json::array();
        for (const AnimationEvent& event : events) {
            // The inner braces hold pairs that start with a string, which the JSON library turns
            // into an object rather than an array.
            root["events"].push_back({{"time", event.time}, {"name", event.name}});
        }
    }
    return root.dump();
}

} // namespace korvel
