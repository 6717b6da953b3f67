/*
 * Writes the keeper's animation clips and the animator controller that plays them, as JSON text.
 * Rotation and Position turn keys into one channel each, Arms and Legs make mirrored pairs of
 * channels, Join strings such lists together and Clip wraps them with a name and a length.
 * KeeperClips collects the clips by name, and KeeperController calls it again to make one state
 * per clip, so the two stay in step. The channel paths have to match the node names under the
 * keeper in SceneTemplate.cpp.
 */
#include "KeeperAnimation.h"

#include "base/Maths.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace soccer {
namespace {

using nlohmann::json;

/// Keys of one part: at each time, Euler degrees (and for the figure a height).
struct Key {
    float time;
    korvel::Vector3 degrees;
};

// Flattens the keys into two parallel arrays with four numbers per time, so key i has its
// quaternion at values[4 * i] onwards.
json Rotation(const std::string& path, const std::vector<Key>& keys) {
    json times = json::array();
    json values = json::array();
    for (const Key& key : keys) {
        // A quaternion holds an orientation, not a count of turns: 0 and 360 degrees are the same
        // pose. A full turn therefore needs keys in between, which is why the tail chase is keyed
        // at each 90 degrees.
        const korvel::Quaternion q = korvel::Euler(key.degrees);
        times.push_back(key.time);
        values.insert(values.end(), {q.x, q.y, q.z, q.w});
    }
    return {{"path", path},
            {"target", "rotation"},
            {"interpolation", "linear"},
            {"times", times},
            {"values", values}};
}

// Laid out like Rotation, but with three numbers per time.
json Position(const std::string& path, const std::vector<std::pair<float, korvel::Vector3>>& keys) {
    json times = json::array();
    json values = json::array();
    for (const auto& [time, at] : keys) {
        times.push_back(time);
        values.insert(values.end(), {at.x, at.y, at.z});
    }
    return {{"path", path},
            {"target", "position"},
            {"interpolation", "linear"},
            {"times", times},
            {"values", values}};
}

/// Both arms raised sideways by `degrees` (0 hangs down, 180 straight up).
std::vector<json> Arms(const std::vector<std::pair<float, float>>& keys) {
    std::vector<Key> left, right;
    for (const auto& [time, degrees] : keys) {
        // The arms hang on opposite sides, so opposite signs about z lift both outwards: 14 gives
        // -14 on the left and 14 on the right.
        left.push_back({time, {0, 0, -degrees}});
        right.push_back({time, {0, 0, degrees}});
    }
    return {Rotation("Figure/LeftArm", left), Rotation("Figure/RightArm", right)};
}

// Swings the legs about x in opposite directions, so one number describes a stride: 25 puts the
// left leg at 25 and the right at -25, and a constant 8 holds them slightly apart.
std::vector<json> Legs(const std::vector<std::pair<float, float>>& keys) {
    std::vector<Key> left, right;
    for (const auto& [time, degrees] : keys) {
        left.push_back({time, {degrees, 0, 0}});
        right.push_back({time, {-degrees, 0, 0}});
    }
    return {Rotation("Figure/LeftLeg", left), Rotation("Figure/RightLeg", right)};
}

// The length is not worked out from the keys; callers pass the time of the last key. A looping
// clip also ends in the pose it starts with, or it would jump at the seam.
json Clip(const std::string& name, float length, bool loop, std::vector<json> channels) {
    return {{"name", name}, {"length", length}, {"loop", loop}, {"frameRate", 30}, {"channels", channels}};
}

// Takes the first list by value and extends that copy; the channels of a come before those of b.
std::vector<json> Join(std::vector<json> a, const std::vector<json>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Zero serves both as the rest position and as the rest rotation. Each clip keys both for
// "Figure", if only with this one value, so that it does not depend on where the previous clip
// left the figure.
const korvel::Vector3 Standing{0, 0, 0};

} // namespace

// The map key and the name inside the clip are written separately and must agree, since the
// controller names its states and motions by the key.
std::map<std::string, std::string> KeeperClips() {
    std::map<std::string, json> clips;
    clips["Aikuinen_perusasento"] =
        Clip("Aikuinen_perusasento", 1.2f, true,
             Join(Arms({{0, 14}, {0.6f, 20}, {1.2f, 14}}),
                  {Position("Figure", {{0, Standing}, {0.6f, {0, 0.03f, 0}}, {1.2f, Standing}}),
                   Rotation("Figure", {{0, Standing}})}));
    // Crouched and ready, swaying from foot to foot.
    clips["Aikuinen_aloitus"] =
        Clip("Aikuinen_aloitus", 0.8f, true,
             Join(Join(Arms({{0, 55}, {0.4f, 62}, {0.8f, 55}}), Legs({{0, 8}, {0.8f, 8}})),
                  {Position("Figure", {{0, {0, -0.12f, 0}}, {0.4f, {0, -0.08f, 0}}, {0.8f, {0, -0.12f, 0}}}),
                   Rotation("Figure", {{0, {0, 0, 4}}, {0.4f, {0, 0, -4}}, {0.8f, {0, 0, 4}}})}));
    // Plays once and ends in the air, at 0.2 with the arms at 170, so the next state has to bring
    // the figure down.
    clips["Aikuinen_loikka"] =
        Clip("Aikuinen_loikka", 0.6f, false,
             Join(Arms({{0, 40}, {0.25f, 165}, {0.6f, 170}}),
                  {Position("Figure", {{0, Standing}, {0.25f, {0, 0.25f, 0}}, {0.6f, {0, 0.2f, 0}}}),
                   Rotation("Figure", {{0, Standing}})}));
    // Down on the side the ball goes, arms along the ground.
    for (const auto& [name, side] : {std::pair{"Liuku_oikea", 1.0f}, {"Liuku_vasen", -1.0f}}) {
        // The side flips both the roll and the shift, which must go the same way. "Liuku_oikea"
        // ends at -80 degrees about z and 0.35 along x, so the head falls towards the side the
        // body moves to.
        clips[name] = Clip(
            name, 0.5f, false,
            Join(Arms({{0, 60}, {0.3f, 150}, {0.5f, 160}}),
                 {Rotation("Figure", {{0, Standing}, {0.3f, {0, 0, -75 * side}}, {0.5f, {0, 0, -80 * side}}}),
                  Position("Figure", {{0, Standing}, {0.5f, {0.35f * side, 0.25f, 0}}})}));
    }
    // Given up: it turns round and round after its own tail.
    clips["Aikuinen_jahtaa_hantaa"] =
        Clip("Aikuinen_jahtaa_hantaa", 1, true,
             Join(Arms({{0, 30}, {1, 30}}), {Rotation("Figure", {{0, Standing},
                                                                 {0.25f, {0, 90, 0}},
                                                                 {0.5f, {0, 180, 0}},
                                                                 {0.75f, {0, 270, 0}},
                                                                 {1, {0, 360, 0}}}),
                                             Position("Figure", {{0, Standing}})}));
    for (const auto& [name, side] :
         {std::pair{"Aikuinen_kaannos_vasen", 1.0f}, {"Aikuinen_kaannos_oikea", -1.0f}}) {
        // Just the legs move: a step out to 20 or -20 degrees at 0.2 s and back. The figure itself
        // does not rotate.
        clips[name] = Clip(name, 0.4f, false,
                           Join(Legs({{0, 0}, {0.2f, 20 * side}, {0.4f, 0}}),
                                {Rotation("Figure", {{0, Standing}}), Position("Figure", {{0, Standing}})}));
    }
    clips["Aikuinen_kavely"] =
        Clip("Aikuinen_kavely", 0.6f, true,
             Join(Join(Legs({{0, 25}, {0.3f, -25}, {0.6f, 25}}), Arms({{0, 12}, {0.6f, 12}})),
                  {Rotation("Figure", {{0, Standing}}), Position("Figure", {{0, Standing},
                                                                            {0.15f, {0, 0.04f, 0}},
                                                                            {0.3f, Standing},
                                                                            {0.45f, {0, 0.04f, 0}},
                                                                            {0.6f, Standing}})}));
    // The celebrations of a miss.
    clips["Tuuletus"] = Clip(
        "Tuuletus", 1.2f, false,
        Join(Arms({{0, 20}, {0.2f, 170}, {0.4f, 100}, {0.6f, 170}, {0.8f, 100}, {1.0f, 170}, {1.2f, 20}}),
             {Rotation("Figure", {{0, Standing}}), Position("Figure", {{0, Standing}})}));
    // Two hops, with the arms highest at the top of each, at 0.25 s and 0.75 s.
    clips["Hyppy"] =
        Clip("Hyppy", 1, false,
             Join(Arms({{0, 20}, {0.25f, 150}, {0.5f, 20}, {0.75f, 150}, {1, 20}}),
                  {Rotation("Figure", {{0, Standing}}), Position("Figure", {{0, Standing},
                                                                            {0.25f, {0, 0.45f, 0}},
                                                                            {0.5f, Standing},
                                                                            {0.75f, {0, 0.45f, 0}},
                                                                            {1, Standing}})}));
    // The clips become text here, in the map's alphabetical order and with an indent of one space,
    // so the same keys give the same text on each run.
    std::map<std::string, std::string> texts;
    for (const auto& [name, clip] : clips) {
        texts[name] = clip.dump(1);
    }
    return texts;
}

std::string KeeperController(const std::string& clipFolder) {
    json states = json::array();
    for (const auto& [name, clip] : KeeperClips()) {
        // The folder is joined to the name as it is, so it must bring its own trailing slash:
        // "Keeper/" gives "Keeper/Hyppy".
        json state = {{"name", name}, {"motion", clipFolder + name}};
        // Both names also stand in the Goalie's CelebrationStateNames in the scene, so a new
        // celebration belongs in both places. The other states get no transition here.
        if (name == "Tuuletus" || name == "Hyppy") {
            // A celebration ends back in the keeper's stance.
            state["transitions"] = json::array({{{"to", "Aikuinen_perusasento"},
                                                 {"exitTime", 1.0},
                                                 {"duration", 0.2},
                                                 {"fixedDuration", true}}});
        }
        states.push_back(state);
    }
    // The default state has to be one of the clip names above. The parameters use json::array()
    // because empty braces would be written as null.
    const json controller = {{"parameters", json::array()},
                             {"layers",
                              {{{"name", "Base Layer"},
                                {"weight", 1},
                                {"defaultState", "Aikuinen_perusasento"},
                                {"states", states}}}}};
    return controller.dump(1);
}

} // namespace soccer
