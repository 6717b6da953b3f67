/*
 * Builds the whole farm package as a map from path to file content: models, materials, sounds,
 * clips, controllers, icons and the scene in Farm.json. FarmPackage writes the shapes and palette
 * materials, has Kinds describe the items and write their sounds and animations, and turns each
 * description into a template object with ItemTemplate. It then assembles the canvas, chest, walls
 * and ground round those templates and writes the scene last. Everything is tied together by
 * names: material paths, child object paths, clip targets and item ids must agree, and no check
 * here catches a mismatch.
 */
#include "Packages.h"
#include "Templates.h"

#include <cmath>
#include <numbers>

namespace farm_art {
namespace {

constexpr double Tau = 2 * std::numbers::pi;

/// Colours of the farm, by material name.
const std::vector<std::pair<std::string, Rgb>> Palette = {
    {"grass", {0.42f, 0.72f, 0.3f}},  {"leaf", {0.25f, 0.6f, 0.25f}},    {"darkleaf", {0.12f, 0.42f, 0.22f}},
    {"bark", {0.45f, 0.3f, 0.18f}},   {"birch", {0.93f, 0.92f, 0.88f}},  {"red", {0.8f, 0.16f, 0.14f}},
    {"darkred", {0.52f, 0.1f, 0.1f}}, {"white", {0.96f, 0.96f, 0.94f}},  {"black", {0.08f, 0.08f, 0.08f}},
    {"pink", {0.96f, 0.6f, 0.68f}},   {"water", {0.25f, 0.55f, 0.9f}},   {"stone", {0.6f, 0.6f, 0.62f}},
    {"wood", {0.72f, 0.52f, 0.3f}},   {"yellow", {0.98f, 0.82f, 0.18f}}, {"orange", {0.98f, 0.55f, 0.15f}},
    {"cream", {0.98f, 0.92f, 0.75f}}, {"blue", {0.25f, 0.35f, 0.85f}},   {"purple", {0.55f, 0.3f, 0.75f}},
    {"pear", {0.65f, 0.8f, 0.25f}},   {"straw", {0.9f, 0.78f, 0.38f}},   {"soil", {0.36f, 0.25f, 0.16f}},
    {"metal", {0.45f, 0.55f, 0.5f}},  {"gold", {0.95f, 0.75f, 0.2f}},    {"sprout", {0.55f, 0.85f, 0.35f}},
};

// A path not in Palette, or an empty one, gets the last colour. The recycler's "lamp" material
// relies on this: it is made in Kinds with the same three numbers, so change both together or its
// picture will differ from the model.
Rgb ColourOf(const std::string& material) {
    for (const auto& [name, colour] : Palette) {
        if (material == "Materials/" + name + ".mat") {
            return colour;
        }
    }
    return {0.9f, 0.95f, 0.3f};
}

// Spells a path and creates nothing. The name must be in Palette, whose materials FarmPackage
// writes, or the path leads to no file.
std::string M(const std::string& name) {
    return "Materials/" + name + ".mat";
}

/// An item kind: its template and its icon's colours.
struct Kind {
    // Names the template object, its picture and its path under "Templates/", and is what other
    // kinds refer to. Kinds fills this struct by position, so the order of the fields matters, and
    // fields left off the end stay empty.
    std::string id;
    // True for the five friends and false for the other kinds.
    bool unique;
    Rgb outer, inner;
    // Parts that go under the item's "Looks" child, the object that the shared clips turn and
    // scale.
    std::vector<Json> looks;
    /// Collider: half-size across and height.
    float halfWidth, height;
    // Extra components. References to objects inside them are written from the item, and
    // ItemTemplate completes them.
    std::vector<Json> components;
    // Objects placed beside "Looks", so clips that move "Looks" leave them still.
    std::vector<Json> children;
    // A controller reference; empty means the item gets no Animator.
    std::string controller;
    // A sound path; empty means the item gets no AudioSource.
    std::string sound;
};

// Turns a kind into its template object and writes its picture on the way. The collider stands on
// the ground with a square base: the cow, with half-width 0.07 and height 0.2, gets a box 0.14 by
// 0.2 by 0.14 centred at y 0.1.
Json ItemTemplate(Files& files, const Kind& kind) {
    // This joined list is for the picture alone. The gnome's head is among its children, so
    // without them it would be drawn headless; it also means that all three stages of the crops
    // appear in one picture.
    std::vector<Json> everything = kind.looks;
    everything.insert(everything.end(), kind.children.begin(), kind.children.end());
    std::vector<Json> components = {
        {{"type", "PlunLandItemComponent"},
         {"Data", {{"ID", kind.id}, {"Unique", kind.unique}}},
         {"UIImage", Picture(files, kind.id, everything, ColourOf)}},
        {{"type", "BoxCollider"},
         {"Center", {0, kind.height / 2, 0}},
         {"Size", {kind.halfWidth * 2, kind.height, kind.halfWidth * 2}}},
    };
    if (!kind.controller.empty()) {
        components.push_back({{"type", "Animator"}, {"Controller", kind.controller}});
    }
    if (!kind.sound.empty()) {
        components.push_back({{"type", "AudioSource"}, {"Clip", kind.sound}, {"PlayOnAwake", false}});
    }
    // References in a template are paths from the package's root: the kinds name them from the item.
    const std::string self = "Templates/" + kind.id;
    // Taken by copy, because the references are rewritten while the kind stays as it was.
    for (Json component : kind.components) {
        // The keys whose values are object references. A new component that names an object under
        // another key needs that key added here, or its path stays relative to the item. Ids such
        // as "IdToFollow" are left out on purpose of the rewrite, as they name kinds and not
        // objects.
        for (const char* key :
             {"CutAudio", "State0Model", "State1Model", "State2Model", "ItemHolder", "Light1Renderer",
              "Light2Renderer", "Light3Renderer", "ChestAnimator", "ChestParentAnimator", "RecyclerAnimator",
              "Source", "AnimatorCrtl", "PivotToTurn"}) {
            if (component.contains(key)) {
                const std::string below = component[key].get<std::string>();
                // An empty reference means the item itself: the cow's "Source" becomes
                // "Templates/cow", while the gnome's "Head" becomes "Templates/gnome/Head".
                component[key] = below.empty() ? self : self + "/" + below;
            }
        }
        components.push_back(component);
    }
    // The clips made in Kinds address this child by the name "Looks", so renaming it here would
    // leave them without a target.
    std::vector<Json> children = {Object("Looks", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {}, kind.looks)};
    children.insert(children.end(), kind.children.begin(), kind.children.end());
    return Object(kind.id, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, components, children);
}

// `crown` is a material name. For a round tree it decides just the trunk, white for "birch" and
// bark otherwise, since the round crown is "leaf" in either case. The trunk reaches from the
// ground to 0.4 of the height.
std::vector<Json> Tree(const std::string& crown, bool round, float height) {
    std::vector<Json> looks = {Part("Trunk", "cylinder", M(crown == "birch" ? "birch" : "bark"),
                                    {0, height * 0.2f, 0}, {0.04f, height * 0.4f, 0.04f})};
    if (round) {
        // The crown has a fixed size while its place follows the height. At 0.45 it spans 0.169 to
        // 0.389 and overlaps the trunk's top at 0.18; above a height of 0.5 it would float clear
        // of the trunk.
        looks.push_back(Part("Crown", "sphere", M("leaf"), {0, height * 0.62f, 0}, {0.2f, 0.22f, 0.2f}));
        return looks;
    }
    for (int i = 0; i < 3; ++i) {
        // Three cones, 0.22, 0.17 and 0.12 wide. Each is 0.3 of the height tall but the next
        // starts only 0.17 higher, so they overlap like tiers; the last tip is at 0.91 of the
        // height.
        const float width = 0.22f - i * 0.05f;
        looks.push_back(Part("Crown" + std::to_string(i), "cone", M(crown),
                             {0, height * (0.42f + i * 0.17f), 0}, {width, height * 0.3f, width}));
    }
    return looks;
}

/// One of the five friends: a round body, a head with eyes, in its own colour.
std::vector<Json> Friend(const std::string& colour, const std::string& extra) {
    // The front is +z: the eyes sit at z 0.052, near the surface of a head of radius 0.06, and so
    // are drawn over it in the picture. `extra` is the hat's material.
    std::vector<Json> looks = {
        Part("Body", "cylinder", M(colour), {0, 0.06f, 0}, {0.1f, 0.12f, 0.1f}),
        Part("Head", "sphere", M(colour), {0, 0.16f, 0}, {0.12f, 0.12f, 0.12f}),
        Part("EyeL", "sphere", M("black"), {-0.025f, 0.17f, 0.052f}, {0.02f, 0.025f, 0.02f}),
        Part("EyeR", "sphere", M("black"), {0.025f, 0.17f, 0.052f}, {0.02f, 0.025f, 0.02f}),
    };
    looks.push_back(Part("Hat", "cone", M(extra), {0, 0.24f, 0}, {0.08f, 0.07f, 0.08f}));
    return looks;
}

// All measures are shares of `size`, which is the body's length along z. The legs reach 0.3 and
// the body goes from there to 0.8, with the head ending at 0.99, so an animal is about as tall as
// `size`; the cow and pig pass the same number as their collider height.
std::vector<Json> Animal(const std::string& body, const std::string& head, float size,
                         const std::string& spot) {
    std::vector<Json> looks = {
        Part("Body", "box", M(body), {0, size * 0.55f, 0}, {size * 0.6f, size * 0.5f, size}),
        Part("Head", "box", M(head), {0, size * 0.8f, size * 0.6f},
             {size * 0.42f, size * 0.38f, size * 0.35f}),
        Part("EyeL", "sphere", M("black"), {-size * 0.12f, size * 0.88f, size * 0.78f},
             {size * 0.07f, size * 0.07f, size * 0.07f}),
        Part("EyeR", "sphere", M("black"), {size * 0.12f, size * 0.88f, size * 0.78f},
             {size * 0.07f, size * 0.07f, size * 0.07f}),
    };
    for (int i = 0; i < 4; ++i) {
        // Odd legs are on the +x side and the first two are in front: leg 0 is at (-0.2, 0.32) of
        // `size` in x and z, leg 3 at (0.2, -0.32).
        const float x = (i % 2 ? 1 : -1) * size * 0.2f, z = (i < 2 ? 1 : -1) * size * 0.32f;
        looks.push_back(Part("Leg" + std::to_string(i), "box", M(head), {x, size * 0.15f, z},
                             {size * 0.12f, size * 0.3f, size * 0.12f}));
    }
    // An empty name means no patch. The slab is 0.02 of `size` thick and centred at 0.81, so its
    // underside rests on the back at 0.8.
    if (!spot.empty()) {
        looks.push_back(Part("Spot", "box", M(spot), {size * 0.1f, size * 0.81f, -size * 0.1f},
                             {size * 0.62f, size * 0.02f, size * 0.4f}));
    }
    return looks;
}

// Describes the item kinds in the order their templates will have. Besides the list it returns, it
// writes the sounds, clips, controllers and the lamp material into `files`; the pictures follow
// later in ItemTemplate.
std::vector<Kind> Kinds(Files& files) {
    // Animations of living things: an idle pose, a waddle, and a hop for a tap.
    const std::string idle =
        Clip(files, "idle", 0.5f, true, {Channel("Looks", "rotation", {{0, {0, 0, 0}}, {0.5f, {0, 0, 0}}})});
    // Starts and ends at -8 degrees, so the loop joins without a jump.
    const std::string waddle =
        Clip(files, "waddle", 0.5f, true,
             {Channel("Looks", "rotation", {{0, {0, 0, -8}}, {0.25f, {0, 0, 8}}, {0.5f, {0, 0, -8}}})});
    // A squash to 0.8 and a stretch to 1.3 with the width going the other way. Nothing is lifted:
    // the scaling is about the origin of "Looks", which lies on the ground, so the feet stay
    // there.
    const std::string hop = Clip(
        files, "hop", 0.5f, false,
        {Channel(
            "Looks", "scale",
            {{0, {1, 1, 1}}, {0.15f, {1.15f, 0.8f, 1.15f}}, {0.3f, {0.9f, 1.3f, 0.9f}}, {0.5f, {1, 1, 1}}})});
    // A quaternion cannot tell a full turn from none, so the spin goes by way of 180. Stopping at
    // 359 keeps the second half just under half a turn, which leaves its direction clear.
    const std::string spin =
        Clip(files, "spin", 0.8f, false,
             {Channel("Looks", "rotation", {{0, {0, 0, 0}}, {0.4f, {0, 180, 0}}, {0.8f, {0, 359, 0}}})});
    // One controller shared by the friends, the animals, the gnome and the windmill, so a change
    // here reaches all of them. "idle" must stay first, as Controller makes the first state the
    // default; the hop serves both "action" and "0".
    const std::string critter = Controller(
        files, "critter", {{"idle", idle}, {"move", waddle}, {"action", hop}, {"0", hop}, {"1", spin}});

    // The second tone is at twice the first one's frequency throughout, a quiet octave above it.
    // The volumes add up to 0.45, well under the limit of 1 where WavBytes would clip.
    const std::string moo1 = Sound(files, "moo", 1.0, [](double t) {
        return Tone(t, 1.0, 110 + 30 * std::sin(Tau * t * 0.8), 0.35) +
               Tone(t, 1.0, 220 + 60 * std::sin(Tau * t * 0.8), 0.1);
    });
    const std::string moo2 =
        Sound(files, "moo-low", 1.2, [](double t) { return Tone(t, 1.2, 95 - 20 * t, 0.4); });
    // fmod restarts the tone every 0.12 s and each burst lasts 0.07, so the 0.35 s hold three
    // clucks with gaps of 0.05 between them. The pitch falls within a burst because it uses the
    // same restarted time.
    const std::string cluck = Sound(files, "cluck", 0.35, [](double t) {
        return Tone(std::fmod(t, 0.12), 0.07, 900 - 2000 * std::fmod(t, 0.12), 0.3);
    });
    const std::string squeak =
        Sound(files, "squeak", 0.25, [](double t) { return Tone(t, 0.25, 1200 + 2400 * t, 0.25); });
    // The second note is Tone with its time shifted by 0.25; it is silent while that time is
    // negative, so the notes follow one another and fill exactly 0.6 s.
    const std::string hello = Sound(files, "hello", 0.6, [](double t) {
        return Tone(t, 0.25, 523, 0.3) + Tone(t - 0.25, 0.35, 659, 0.3);
    });
    const std::string oink = Sound(
        files, "oink", 0.4, [](double t) { return Tone(t, 0.4, 180 + 80 * std::sin(Tau * 12 * t), 0.35); });
    const std::string baa = Sound(files, "baa", 0.7, [](double t) {
        return Tone(t, 0.7, 300 * (1 + 0.04 * std::sin(Tau * 30 * t)), 0.3);
    });
    // Short bursts whose sign flips with a 331 Hz wave, which roughens the plain 2400 Hz tone into
    // a rasp.
    const std::string cut = Sound(files, "cut", 0.5, [](double t) {
        return Tone(std::fmod(t, 0.16), 0.08, 2400, 0.2) *
               static_cast<float>(std::sin(Tau * 331 * t) > 0 ? 1 : -1);
    });
    const std::string whirr = Sound(
        files, "whirr", 0.8, [](double t) { return Tone(t, 0.8, 140 + 60 * std::sin(Tau * 3 * t), 0.3); });

    std::vector<Kind> kinds;
    const auto add = [&](Kind kind) { kinds.push_back(std::move(kind)); };
    // The friends differ in id, colours and hat; they share the collider size, the critter
    // controller and the hello sound.
    const auto friendKind = [&](const std::string& id, const std::string& colour, const std::string& hat,
                                Rgb outer) {
        add({id,
             true,
             outer,
             {0.98f, 0.92f, 0.75f},
             Friend(colour, hat),
             0.06f,
             0.26f,
             {},
             {},
             critter,
             hello});
    };
    friendKind("yuvo", "orange", "blue", {0.98f, 0.55f, 0.15f});
    friendKind("vanilla", "cream", "pink", {0.98f, 0.92f, 0.75f});
    friendKind("mango", "yellow", "orange", {0.98f, 0.82f, 0.18f});
    friendKind("mustikka", "blue", "purple", {0.25f, 0.35f, 0.85f});
    friendKind("paaryna", "pear", "leaf", {0.65f, 0.8f, 0.25f});

    // "birch" here chooses the white trunk, and the round crown is still green.
    add({"birch",
         false,
         {0.42f, 0.72f, 0.3f},
         {0.93f, 0.92f, 0.88f},
         Tree("birch", true, 0.45f),
         0.07f,
         0.45f});
    add({"pine", false, {0.25f, 0.6f, 0.25f}, {0.45f, 0.3f, 0.18f}, Tree("leaf", false, 0.5f), 0.08f, 0.5f});
    add({"spruce",
         false,
         {0.12f, 0.42f, 0.22f},
         {0.45f, 0.3f, 0.18f},
         Tree("darkleaf", false, 0.6f),
         0.08f,
         0.6f});
    add({"appletree",
         false,
         {0.25f, 0.6f, 0.25f},
         {0.8f, 0.16f, 0.14f},
         [&] {
             // Built in a function called on the spot, since the apples are added in a loop to
             // what Tree returns.
             auto looks = Tree("leaf", true, 0.45f);
             for (int i = 0; i < 4; ++i) {
                 // A quarter turn between apples, at heights 0.26 and 0.30 in turn. Their ring of
                 // 0.09 is just inside the crown's radius of 0.1, so they stay attached and still
                 // stick out.
                 const float a = static_cast<float>(Tau * i / 4);
                 looks.push_back(Part("Apple" + std::to_string(i), "sphere", M("red"),
                                      {0.09f * std::cos(a), 0.26f + 0.04f * (i % 2), 0.09f * std::sin(a)},
                                      {0.04f, 0.04f, 0.04f}));
             }
             return looks;
         }(),
         0.08f,
         0.45f});
    // The roof is turned by 45 degrees because the pyramid's corners lie on the axes. The walls
    // end at z 0.12; the door at 0.121 and the beam at 0.125 are each set a little further out so
    // that their front faces do not coincide. The collider's 0.36 is the height of the roof's tip.
    add({"barn",
         false,
         {0.8f, 0.16f, 0.14f},
         {0.96f, 0.96f, 0.94f},
         {Part("Walls", "box", M("red"), {0, 0.11f, 0}, {0.32f, 0.22f, 0.24f}),
          Part("Roof", "pyramid", M("darkred"), {0, 0.29f, 0}, {0.3f, 0.14f, 0.3f}, {0, 45, 0}),
          Part("Door", "box", M("white"), {0, 0.07f, 0.121f}, {0.1f, 0.14f, 0.01f}),
          Part("Beam", "box", M("white"), {0, 0.07f, 0.125f}, {0.1f, 0.015f, 0.01f}, {0, 0, 45})},
         0.16f,
         0.36f});
    // Flat discs stacked with separate tops, at 0.01 for the shore, 0.016 for the water and 0.02
    // for the lily; tops at the same height would flicker through each other.
    add({"pond",
         false,
         {0.25f, 0.55f, 0.9f},
         {0.6f, 0.6f, 0.62f},
         {Part("Shore", "cylinder", M("stone"), {0, 0.005f, 0}, {0.32f, 0.01f, 0.26f}),
          Part("Water", "cylinder", M("water"), {0, 0.01f, 0}, {0.28f, 0.012f, 0.22f}),
          Part("Lily", "cylinder", M("leaf"), {0.05f, 0.018f, 0.03f}, {0.05f, 0.004f, 0.05f})},
         0.14f,
         0.03f});
    // The empty lists and the empty controller are there to reach the last field: the bird house
    // has a sound but no Animator.
    add({"bird_house",
         false,
         {0.72f, 0.52f, 0.3f},
         {0.8f, 0.16f, 0.14f},
         {Part("Post", "cylinder", M("bark"), {0, 0.1f, 0}, {0.025f, 0.2f, 0.025f}),
          Part("House", "box", M("wood"), {0, 0.23f, 0}, {0.08f, 0.08f, 0.08f}),
          Part("Roof", "pyramid", M("red"), {0, 0.3f, 0}, {0.1f, 0.06f, 0.1f}, {0, 45, 0}),
          Part("Hole", "sphere", M("black"), {0, 0.24f, 0.04f}, {0.025f, 0.025f, 0.01f})},
         0.05f,
         0.33f,
         {},
         {},
         "",
         squeak});
    // The fields after the height are left off, so the fence has no Animator, no sound and no
    // further components.
    add({"fence",
         false,
         {0.72f, 0.52f, 0.3f},
         {0.96f, 0.96f, 0.94f},
         {Part("PostL", "box", M("wood"), {-0.09f, 0.05f, 0}, {0.02f, 0.1f, 0.02f}),
          Part("PostR", "box", M("wood"), {0.09f, 0.05f, 0}, {0.02f, 0.1f, 0.02f}),
          Part("RailTop", "box", M("wood"), {0, 0.075f, 0}, {0.2f, 0.015f, 0.01f}),
          Part("RailLow", "box", M("wood"), {0, 0.035f, 0}, {0.2f, 0.015f, 0.01f})},
         0.09f,
         0.1f});
    // Each tuft's y is half its height, which puts all three bases on the ground.
    add({"grass",
         false,
         {0.42f, 0.72f, 0.3f},
         {0.55f, 0.85f, 0.35f},
         {Part("Tuft0", "cone", M("sprout"), {0, 0.03f, 0}, {0.03f, 0.06f, 0.03f}),
          Part("Tuft1", "cone", M("leaf"), {0.03f, 0.025f, 0.01f}, {0.025f, 0.05f, 0.025f}),
          Part("Tuft2", "cone", M("sprout"), {-0.025f, 0.02f, -0.02f}, {0.025f, 0.04f, 0.025f})},
         0.04f,
         0.06f});
    // The sheep and the gnome refer to this kind by its id "bunny", so a new id must be changed
    // there as well.
    add({"bunny",
         false,
         {0.96f, 0.96f, 0.94f},
         {0.96f, 0.6f, 0.68f},
         {Part("Body", "sphere", M("white"), {0, 0.04f, 0}, {0.07f, 0.07f, 0.09f}),
          Part("Head", "sphere", M("white"), {0, 0.08f, 0.04f}, {0.05f, 0.05f, 0.05f}),
          Part("EarL", "box", M("white"), {-0.012f, 0.12f, 0.035f}, {0.01f, 0.05f, 0.015f}),
          Part("EarR", "box", M("white"), {0.012f, 0.12f, 0.035f}, {0.01f, 0.05f, 0.015f}),
          Part("Nose", "sphere", M("pink"), {0, 0.085f, 0.066f}, {0.012f, 0.012f, 0.012f}),
          Part("Tail", "sphere", M("white"), {0, 0.05f, -0.05f}, {0.03f, 0.03f, 0.03f})},
         0.04f,
         0.14f,
         {{{"type", "PlunLandWander"},
           {"Speed", 0.08},
           {"TurnSpeed", 90},
           {"Distance", 0.05},
           {"Width", 0.3}}},
         {},
         critter,
         squeak});
    // "Source" and "AnimatorCrtl" are empty and so point to the cow itself. They rely on its
    // controller and sound being set, because those give the item its Animator and AudioSource.
    add({"cow",
         false,
         {0.96f, 0.96f, 0.94f},
         {0.08f, 0.08f, 0.08f},
         Animal("white", "white", 0.2f, "black"),
         0.07f,
         0.2f,
         {{{"type", "PlunLandRandomAnimation"},
           {"AudioClips", {moo1, moo2}},
           {"Source", ""},
           {"AnimatorCrtl", ""}}},
         {},
         critter,
         moo1});
    // No patch, so Animal gets an empty spot name.
    add({"pig",
         false,
         {0.96f, 0.6f, 0.68f},
         {0.8f, 0.4f, 0.5f},
         Animal("pink", "pink", 0.15f, ""),
         0.06f,
         0.15f,
         {},
         {},
         critter,
         oink});
    // The beak is a cone turned 90 degrees about x, which brings its tip from +y to +z, the front.
    add({"hen",
         false,
         {0.96f, 0.96f, 0.94f},
         {0.8f, 0.16f, 0.14f},
         {Part("Body", "sphere", M("white"), {0, 0.04f, 0}, {0.06f, 0.06f, 0.07f}),
          Part("Head", "sphere", M("white"), {0, 0.085f, 0.03f}, {0.035f, 0.035f, 0.035f}),
          Part("Comb", "box", M("red"), {0, 0.105f, 0.03f}, {0.008f, 0.02f, 0.025f}),
          Part("Beak", "cone", M("orange"), {0, 0.085f, 0.052f}, {0.012f, 0.02f, 0.012f}, {90, 0, 0})},
         0.035f,
         0.11f,
         {},
         {},
         critter,
         cluck});
    // "IdToFollow" holds a kind's id, which ItemTemplate leaves as it stands.
    add({"sheep",
         false,
         {0.96f, 0.96f, 0.94f},
         {0.2f, 0.2f, 0.2f},
         {Part("Wool", "sphere", M("white"), {0, 0.07f, 0}, {0.12f, 0.1f, 0.15f}),
          Part("Fluff", "sphere", M("cream"), {0, 0.11f, -0.01f}, {0.08f, 0.06f, 0.1f}),
          Part("Head", "box", M("black"), {0, 0.09f, 0.08f}, {0.05f, 0.05f, 0.05f}),
          Part("LegL", "box", M("black"), {-0.03f, 0.02f, 0}, {0.015f, 0.04f, 0.015f}),
          Part("LegR", "box", M("black"), {0.03f, 0.02f, 0}, {0.015f, 0.04f, 0.015f})},
         0.06f,
         0.14f,
         {{{"type", "PlunLandFollow"},
           {"IdToFollow", "bunny"},
           {"Speed", 0.06},
           {"TurnSpeed", 90},
           {"Distance", 0.05},
           {"SlowTurnSpeed", 2}}},
         {},
         critter,
         baa});
    // The head is an object of its own among the children, so that it can turn while the body
    // stays still. "PivotToTurn" must match its name. The beard is a cone turned by 180 degrees,
    // tip down.
    add({"gnome",
         false,
         {0.25f, 0.35f, 0.85f},
         {0.8f, 0.16f, 0.14f},
         {Part("Body", "cone", M("blue"), {0, 0.05f, 0}, {0.07f, 0.1f, 0.07f}),
          Part("Beard", "cone", M("white"), {0, 0.08f, 0.02f}, {0.05f, 0.06f, 0.03f}, {180, 0, 0})},
         0.04f,
         0.2f,
         {{{"type", "PlunLandLookAt"}, {"IdToLookAt", "bunny"}, {"PivotToTurn", "Head"}, {"TurnSpeed", 4}}},
         {Object("Head", {0, 0.12f, 0}, {1, 1, 1}, {0, 0, 0}, {},
                 {Part("Face", "sphere", M("pink"), {0, 0, 0}, {0.05f, 0.05f, 0.05f}),
                  Part("Nose", "sphere", M("red"), {0, 0, 0.025f}, {0.015f, 0.015f, 0.015f}),
                  Part("Hat", "cone", M("red"), {0, 0.045f, 0}, {0.06f, 0.08f, 0.06f})})},
         critter});
    // The flower is two thin discs tipped 80 degrees about x so that they face forward; the seeds
    // lie 0.007 in front of the petals, which would otherwise hide them.
    add({"sunflower",
         false,
         {0.98f, 0.82f, 0.18f},
         {0.45f, 0.3f, 0.18f},
         {Part("Stem", "cylinder", M("leaf"), {0, 0.1f, 0}, {0.015f, 0.2f, 0.015f}),
          Part("Petals", "cylinder", M("yellow"), {0, 0.21f, 0.01f}, {0.1f, 0.01f, 0.1f}, {80, 0, 0}),
          Part("Seeds", "cylinder", M("bark"), {0, 0.21f, 0.017f}, {0.05f, 0.01f, 0.05f}, {80, 0, 0})},
         0.04f,
         0.26f});
    // The crops name this id as their product. The cylinder is turned 90 degrees about z to lie
    // along x, and its centre at 0.05 equals its radius, so it rests on the ground.
    add({"haybale",
         false,
         {0.9f, 0.78f, 0.38f},
         {0.72f, 0.52f, 0.3f},
         {Part("Bale", "cylinder", M("straw"), {0, 0.05f, 0}, {0.1f, 0.12f, 0.1f}, {0, 0, 90})},
         0.06f,
         0.1f});
    add({"flowerbed",
         false,
         {0.36f, 0.25f, 0.16f},
         {0.96f, 0.6f, 0.68f},
         [&] {
             std::vector<Json> looks = {Part("Bed", "box", M("soil"), {0, 0.015f, 0}, {0.22f, 0.03f, 0.12f})};
             const char* colours[] = {"red", "yellow", "pink", "purple", "white"};
             // The count must match the list of colours. The flowers run from x -0.08 to 0.08 in
             // steps of 0.04 and alternate between z -0.02 and 0.02.
             for (int i = 0; i < 5; ++i) {
                 looks.push_back(Part("Flower" + std::to_string(i), "sphere", M(colours[i]),
                                      {-0.08f + i * 0.04f, 0.05f, (i % 2 ? 0.02f : -0.02f)},
                                      {0.03f, 0.03f, 0.03f}));
             }
             return looks;
         }(),
         0.1f,
         0.07f});
    // The sails are two bars at 35 and -55 degrees, a right angle apart, and sit at z 0.05 in
    // front of the cap. Both are in "Looks", so the shared clips move the whole mill and not the
    // sails alone.
    add({"windmill",
         false,
         {0.96f, 0.96f, 0.94f},
         {0.8f, 0.16f, 0.14f},
         {Part("Tower", "cone", M("white"), {0, 0.2f, 0}, {0.14f, 0.55f, 0.14f}),
          Part("Cap", "sphere", M("red"), {0, 0.4f, 0}, {0.07f, 0.07f, 0.07f}),
          Part("SailA", "box", M("wood"), {0, 0.4f, 0.05f}, {0.3f, 0.03f, 0.01f}, {0, 0, 35}),
          Part("SailB", "box", M("wood"), {0, 0.4f, 0.05f}, {0.3f, 0.03f, 0.01f}, {0, 0, -55})},
         0.07f,
         0.5f,
         {},
         {},
         critter});

    // The crop grows through three looks and gives a hay bale.
    add({"crops",
         false,
         {0.36f, 0.25f, 0.16f},
         {0.95f, 0.75f, 0.2f},
         {Part("Field", "box", M("soil"), {0, 0.01f, 0}, {0.2f, 0.02f, 0.2f})},
         0.1f,
         0.1f,
         {{{"type", "PlunLandHarvest"},
           {"CutAudio", "Cut"},
           {"State0Model", "Young"},
           {"State1Model", "Growing"},
           {"State2Model", "Ripe"},
           {"ProductItemId", "haybale"},
           {"MinutesToGrow", 1}},
          {{"type", "PlunLandItemCreator"},
           {"ItemHolder", "Holder"},
           {"CloneScale", 1.2},
           {"StartDelay", 0},
           {"ItemHangTime", 0.5},
           {"ItemToUILerpSpeed", 6},
           {"ItemToUILerpThreshold", 0.02}}},
         [&] {
             std::vector<Json> young, growing, ripe;
             for (int i = 0; i < 9; ++i) {
                 // A grid of three by three round the middle of the field: the remainder gives the
                 // column and the whole division the row, so i 5 is at x 0.065, z 0. The outermost
                 // stalks stay inside the field's half-width of 0.1.
                 const float x = -0.065f + (i % 3) * 0.065f, z = -0.065f + (i / 3) * 0.065f;
                 young.push_back(Part("Sprout" + std::to_string(i), "cone", M("sprout"), {x, 0.03f, z},
                                      {0.015f, 0.03f, 0.015f}));
                 growing.push_back(Part("Stalk" + std::to_string(i), "cone", M("leaf"), {x, 0.05f, z},
                                        {0.02f, 0.07f, 0.02f}));
                 // A ripe plant is two parts: the stalk ends at 0.1 and the ear starts at 0.09, so
                 // they join.
                 ripe.push_back(Part("Stalk" + std::to_string(i), "cylinder", M("straw"), {x, 0.05f, z},
                                     {0.008f, 0.1f, 0.008f}));
                 ripe.push_back(Part("Ear" + std::to_string(i), "sphere", M("gold"), {x, 0.11f, z},
                                     {0.02f, 0.04f, 0.02f}));
             }
             // "Young", "Growing", "Ripe", "Cut" and "Holder" are the names that the components
             // above refer to. None of the three stages is made inactive here, so the template
             // holds them all at once.
             return std::vector<Json>{
                 Object("Young", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {}, young),
                 Object("Growing", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {}, growing),
                 Object("Ripe", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {}, ripe),
                 Object("Cut", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                        {{{"type", "AudioSource"}, {"Clip", cut}, {"PlayOnAwake", false}}}),
                 Object("Holder", {0, 0.25f, 0}),
             };
         }()});

    // The recycler: a machine with three lamps and a little chest on top.
    const std::string lampOff = Material(files, "lamp", {0.9f, 0.95f, 0.3f}, true);
    // The lid's own origin is the hinge: it lies at the back of the box, and the visible top is
    // set 0.03 forward from it. Turning by -100 degrees about x lifts the front edge up and a
    // little past upright.
    const std::string lidOpen = Clip(files, "recycler-lid-open", 0.5f, false,
                                     {Channel("Lid", "rotation", {{0, {0, 0, 0}}, {0.5f, {-100, 0, 0}}})});
    // Both keys are zero, so the clip holds the lid closed from its first moment instead of
    // swinging it down.
    const std::string lidShut = Clip(files, "recycler-lid-shut", 0.3f, false,
                                     {Channel("Lid", "rotation", {{0, {0, 0, 0}}, {0.3f, {0, 0, 0}}})});
    // An empty path means the object that has the Animator, here "ChestParent". The clip writes
    // whole positions, not offsets, so its starting height of 0.2 repeats the one the object is
    // built with and must change with it.
    const std::string rise = Clip(files, "recycler-rise", 0.5f, false,
                                  {Channel("", "position", {{0, {0, 0.2f, 0}}, {0.5f, {0, 0.3f, 0}}})});
    // The way back down to the resting height of 0.2, in 0.3 s instead of 0.5.
    const std::string sink = Clip(files, "recycler-sink", 0.3f, false,
                                  {Channel("", "position", {{0, {0, 0.3f, 0}}, {0.3f, {0, 0.2f, 0}}})});
    // Flattens and widens the machine as it takes an item in. This clip and the next end at scale
    // 1 themselves, because the recycler's "idle" state has no motion that would restore it.
    const std::string gulp =
        Clip(files, "recycler-gulp", 0.4f, false,
             {Channel("Looks", "scale", {{0, {1, 1, 1}}, {0.2f, {1.1f, 0.85f, 1.1f}}, {0.4f, {1, 1, 1}}})});
    const std::string spit =
        Clip(files, "recycler-spit", 0.5f, false,
             {Channel("Looks", "scale", {{0, {1, 1, 1}}, {0.25f, {0.9f, 1.2f, 0.9f}}, {0.5f, {1, 1, 1}}})});
    // FarmPackage uses this sound for the big chest too and spells its path out, so the name
    // "chest" must stay the same in both places. The three notes start at 0, 0.15 and 0.3 s and
    // overlap slightly, with at most two sounding together at a total volume of 0.5.
    const std::string chestOpen = Sound(files, "chest", 0.7, [](double t) {
        return Tone(t, 0.2, 392, 0.25) + Tone(t - 0.15, 0.2, 523, 0.25) + Tone(t - 0.3, 0.4, 784, 0.25);
    });
    // The lamp, chest and holder references are paths from the item and must match the children's
    // names; the empty "RecyclerAnimator" points to the item. The chest has two Animators on two
    // objects: "ChestParent" moves up and down, and "PrizeChest" inside it swings the lid.
    // "Holder" is also under "ChestParent", so it rises with the chest.
    add({"recycler",
         false,
         {0.45f, 0.55f, 0.5f},
         {0.98f, 0.82f, 0.18f},
         {Part("Machine", "box", M("metal"), {0, 0.09f, 0}, {0.2f, 0.18f, 0.16f}),
          Part("Mouth", "box", M("black"), {0, 0.13f, 0.081f}, {0.12f, 0.04f, 0.01f}),
          Part("Arrow", "pyramid", M("leaf"), {0, 0.05f, 0.082f}, {0.05f, 0.04f, 0.01f}, {90, 0, 0})},
         0.1f,
         0.2f,
         {{{"type", "PlunLandRecycler"},
           {"Light1Renderer", "Lamps/Lamp1"},
           {"Light2Renderer", "Lamps/Lamp2"},
           {"Light3Renderer", "Lamps/Lamp3"},
           {"ChestAnimator", "ChestParent/PrizeChest"},
           {"ChestParentAnimator", "ChestParent"},
           {"RecyclerAnimator", ""}},
          {{"type", "PlunLandItemCreator"},
           {"ItemHolder", "ChestParent/Holder"},
           {"CloneScale", 1.2},
           {"StartDelay", 0},
           {"ItemHangTime", 0.6},
           {"ItemToUILerpSpeed", 6},
           {"ItemToUILerpThreshold", 0.02}}},
         {Object("Lamps", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {},
                 {Part("Lamp1", "sphere", lampOff, {-0.05f, 0.19f, 0.06f}, {0.03f, 0.03f, 0.03f}),
                  Part("Lamp2", "sphere", lampOff, {0, 0.19f, 0.06f}, {0.03f, 0.03f, 0.03f}),
                  Part("Lamp3", "sphere", lampOff, {0.05f, 0.19f, 0.06f}, {0.03f, 0.03f, 0.03f})}),
          Object(
              "ChestParent", {0, 0.2f, -0.03f}, {1, 1, 1}, {0, 0, 0},
              {{{"type", "Animator"},
                {"Controller",
                 Controller(files, "recycler-chest-parent", {{"idle", sink}, {"action", rise}})}}},
              {Object("PrizeChest", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                      {{{"type", "Animator"},
                        {"Controller",
                         Controller(files, "recycler-chest", {{"idle", lidShut}, {"open", lidOpen}})}},
                       {{"type", "AudioSource"}, {"Clip", chestOpen}, {"PlayOnAwake", false}}},
                      {Part("Box", "box", M("wood"), {0, 0.02f, 0}, {0.08f, 0.04f, 0.06f}),
                       Object("Lid", {0, 0.04f, -0.03f}, {1, 1, 1}, {0, 0, 0}, {},
                              {Part("Top", "box", M("gold"), {0, 0.01f, 0.03f}, {0.085f, 0.02f, 0.065f})})}),
               Object("Holder", {0, 0.12f, 0})})},
         Controller(files, "recycler", {{"idle", ""}, {"action_item_in", gulp}, {"action_item_out", spit}}),
         whirr});
    return kinds;
}

} // namespace

// All steps write into one map, so names within a folder must be unique across Kinds and this
// function. That is why the clips here are called "chest-open" and "chest-shut" while the
// recycler's have its own prefix.
Files FarmPackage() {
    Files files;
    AddShapes(files);
    // Writes a material for each palette entry, used or not, which is what makes the paths from M
    // valid.
    for (const auto& [name, colour] : Palette) {
        Material(files, name, colour);
    }
    // With an alpha of 0.35 this takes Material's blended path. It is not in Palette, so its path
    // is kept here for the placement component.
    const std::string shadow = Material(files, "shadow", {0, 0, 0}, false, 0.35f);
    // Also writes "Sounds/chest.wav", which the chest further down needs.
    const std::vector<Kind> kinds = Kinds(files);
    std::vector<Json> templates;
    for (const Kind& kind : kinds) {
        // Writes the item's picture as well as returning its template.
        templates.push_back(ItemTemplate(files, kind));
    }

    const std::string intro = Sound(files, "intro", 2.4, [](double t) {
        const double notes[] = {523.25, 659.25, 783.99, 1046.5, 783.99, 1046.5};
        // Each note takes 0.4 s, so six fill the 2.4 s. The min keeps the index inside the list
        // should the division ever reach 6. At t 1.0 the index is 2, and the third note is 0.2 s
        // into its run.
        const int i = std::min(5, static_cast<int>(t / 0.4));
        // Notes last 0.38 of their 0.4 s, which leaves a short gap between them; the second tone
        // is the same note an octave lower and quieter.
        return Tone(t - i * 0.4, 0.38, notes[i], 0.25) + Tone(t - i * 0.4, 0.38, notes[i] / 2, 0.1);
    });
    // The frequency passed goes up from 660 to 900, and the unselect sound below takes it back
    // from 900 to 660, so the two are heard as a pair.
    const std::string select =
        Sound(files, "select", 0.15, [](double t) { return Tone(t, 0.15, 660 + 1600 * t, 0.3); });
    const std::string unselect =
        Sound(files, "unselect", 0.15, [](double t) { return Tone(t, 0.15, 900 - 1600 * t, 0.3); });
    const std::string pop =
        Sound(files, "pop", 0.12, [](double t) { return Tone(t, 0.12, 1300 - 4000 * t, 0.3); });
    // Kinds writes this file for the recycler, but its variable is local to that function, so the
    // path is repeated here.
    const std::string chestSound = "Sounds/chest.wav";

    // A very small scale instead of zero, as a transform scaled to zero cannot be inverted.
    const std::string hidden =
        Clip(files, "farm-hidden", 0.1f, false,
             {Channel("", "scale", {{0, {0.001f, 0.001f, 0.001f}}, {0.1f, {0.001f, 0.001f, 0.001f}}})});
    // Starts from the same 0.001 that the hidden clip holds, so nothing jumps between the two,
    // then overshoots to 1.08 and settles at 1.
    const std::string grow =
        Clip(files, "farm-show", 0.8f, false,
             {Channel("", "scale",
                      {{0, {0.001f, 0.001f, 0.001f}}, {0.6f, {1.08f, 1.08f, 1.08f}}, {0.8f, {1, 1, 1}}})});
    const std::string holderShow = Clip(files, "holder-show", 0.3f, false,
                                        {Channel("", "scale", {{0, {0.2f, 0.2f, 0.2f}}, {0.3f, {1, 1, 1}}})});
    // The name differs from the recycler's "recycler-lid-shut", since the two chests have separate
    // clips.
    const std::string lidShut = Clip(files, "chest-shut", 0.1f, false,
                                     {Channel("Lid", "rotation", {{0, {0, 0, 0}}, {0.1f, {0, 0, 0}}})});
    // The lid starts gently, 30 degrees in the first 0.2 s, and then goes faster to 115, a little
    // past upright.
    const std::string lidOpen =
        Clip(files, "chest-open", 0.6f, false,
             {Channel("Lid", "rotation", {{0, {0, 0, 0}}, {0.2f, {-30, 0, 0}}, {0.6f, {-115, 0, 0}}})});

    const std::array<float, 4> white = {1, 1, 1, 1}, ink = {0.12f, 0.12f, 0.12f, 1};
    // References here are full paths from below "PlunLandFarm", such as
    // "FarmCanvas/Inventory/Locked"; the rewriting in ItemTemplate covers the kinds alone, so
    // renaming an object means changing each path through it. The inventory, the tile seed, the
    // referral prompt, the new-items marker and three of the counter's lines start inactive. The
    // Icon calls inside also write the basket, marker and bubble pictures into `files`. Positions
    // and sizes are meant for the 1080 by 1920 reference resolution.
    const Json canvas = Object(
        "FarmCanvas", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
        {{{"type", "RectTransform"}},
         {{"type", "Canvas"}, {"RenderMode", "ScreenSpaceOverlay"}, {"SortingOrder", 20}},
         {{"type", "CanvasScaler"},
          {"ScaleMode", "ScaleWithScreenSize"},
          {"ReferenceResolution", {1080, 1920}},
          {"MatchWidthOrHeight", 0}},
         {{"type", "GraphicRaycaster"}},
         {{"type", "PlunLandUIController"},
          {"InventoryUIParent", "FarmCanvas/Inventory"},
          {"CollectedItemsParent", "FarmCanvas/Inventory/Collected"},
          {"LockedItemsParent", "FarmCanvas/Inventory/Locked"},
          {"ItemSeedObject", "FarmCanvas/TileSeed"},
          {"InventoryButton", "FarmCanvas/InventoryButton"}}},
        {
            Object("InventoryButton", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                   {Rect({1, 0}, {-150, 330}, {200, 200}),
                    Image(Icon(files, "basket", {0.72f, 0.52f, 0.3f}, {0.98f, 0.82f, 0.18f}), white),
                    {{"type", "Button"}, {"Interactable", false}},
                    FarmButton("OpenInventory")},
                   {Inactive(Object("NewItems", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                                    {Rect({1, 1}, {-20, -20}, {60, 60}),
                                     Image(Icon(files, "marker", {0.8f, 0.16f, 0.14f}, {0.98f, 0.3f, 0.25f}),
                                           white, false)})),
                    Object("Label", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                           {Rect({0.5f, 0}, {0, -30}, {260, 60}), Text("Tavarat", 40, white)})}),
            Object(
                "TaskCounter", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                // Below the scanner's own buttons at the top; every line's box holds its text.
                {Rect({0, 1}, {230, -480}, {400, 200}),
                 Image("", {0, 0, 0, 0.35f}, false),
                 {{"type", "PlunLandTaskCounter"},
                  {"PrivateTaskCountText", "FarmCanvas/TaskCounter/Own"},
                  {"GlobalTopText", "FarmCanvas/TaskCounter/Top"},
                  {"GlobalBottomText", "FarmCanvas/TaskCounter/Bottom"},
                  {"GlobalTaskCountText", "FarmCanvas/TaskCounter/Global"},
                  {"TaskCount", 3}}},
                {Object("Own", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                        {Rect({0.5f, 1}, {0, -38}, {380, 64}), Text("0/3", 38, white)}),
                 Inactive(Object("Top", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                                 {Rect({0.5f, 1}, {0, -90}, {380, 44}), Text("Kaikki yhdessä:", 28, white)})),
                 Inactive(Object("Global", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                                 {Rect({0.5f, 1}, {0, -132}, {380, 56}), Text("", 36, white)})),
                 Inactive(
                     Object("Bottom", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                            {Rect({0.5f, 1}, {0, -174}, {380, 40}), Text("tehtävää tehty", 24, white)}))}),
            Inactive(
                Object("Inventory", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                       {Rect({0.5f, 0.5f}, {0, 0}, {960, 1300}), Image("", {0.98f, 0.95f, 0.86f, 0.96f})},
                       {Object("Title", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                               {Rect({0.5f, 1}, {0, -70}, {800, 90}), Text("Tavarasi", 60, ink)}),
                        Object("Collected", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                               {Rect({0.5f, 1}, {0, -400}, {900, 520}),
                                {{"type", "GridLayoutGroup"},
                                 {"CellSize", {160, 160}},
                                 {"Spacing", {18, 18}},
                                 {"ChildAlignment", "UpperCenter"}}}),
                        Object("LockedTitle", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                               {Rect({0.5f, 0.5f}, {0, -90}, {800, 60}), Text("Vielä lukossa", 40, ink)}),
                        Object("Locked", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                               {Rect({0.5f, 0}, {0, 300}, {900, 360}),
                                {{"type", "GridLayoutGroup"},
                                 {"CellSize", {100, 100}},
                                 {"Spacing", {12, 12}},
                                 {"ChildAlignment", "UpperCenter"}}}),
                        ButtonObject("CloseInventory", "Sulje", {0.5f, 0}, {0, 80}, {360, 110},
                                     {0.98f, 0.82f, 0.18f, 1}, {FarmButton("CloseInventory")}),
                        ButtonObject("DeleteSave", "", {1, 1}, {-40, -40}, {40, 40}, {0.9f, 0.9f, 0.9f, 0.4f},
                                     {FarmButton("DeleteSave")})})),
            Inactive(Object("TileSeed", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                            {{{"type", "RectTransform"}, {"SizeDelta", {160, 160}}},
                             Image("", white),
                             {{"type", "Button"}},
                             {{"type", "PlunLandItemUIElement"},
                              {"CountText", "FarmCanvas/TileSeed/CountBubble/Count"},
                              {"CountBubble", "FarmCanvas/TileSeed/CountBubble"}}},
                            {Object("CountBubble", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                                    {Rect({1, 1}, {-22, -22}, {56, 56}),
                                     Image(Icon(files, "bubble", {0.8f, 0.16f, 0.14f}, {0.8f, 0.16f, 0.14f}),
                                           white, false)},
                                    {Object("Count", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                                            {Stretch(), Text("1", 32, white)})})})),
            Object("Referral", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                   {Stretch(),
                    {{"type", "PlunLandReferral"},
                     {"LinkText", "Tule mukaan farmille! korvel://Addressable/farm"},
                     {"Popup", "FarmCanvas/Referral/Prompt"},
                     {"ChallengeButton", "FarmCanvas/Referral/Prompt/Challenge"},
                     {"SkipButton", "FarmCanvas/Referral/Prompt/Skip"},
                     {"ChallengeCountLimit", 2},
                     {"SkipCountLimit", 5}}},
                   {Inactive(Object(
                       "Prompt", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                       {Rect({0.5f, 0.5f}, {0, 200}, {900, 600}), Image("", {0.98f, 0.95f, 0.86f, 0.97f})},
                       {Object("Text", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                               {Rect({0.5f, 1}, {0, -170}, {800, 260}),
                                Text("Haasta kaveri mukaan, niin aarrearkussa on tuplasti tavaroita!", 46,
                                     ink)}),
                        ButtonObject("Challenge", "Haasta", {0.5f, 0}, {-210, 110}, {360, 120},
                                     {0.98f, 0.82f, 0.18f, 1}),
                        ButtonObject("Skip", "Ohita", {0.5f, 0}, {210, 110}, {360, 120},
                                     {0.85f, 0.85f, 0.85f, 1})}))}),
        });
    // The template objects start inactive; the farm copies them.
    const Json prefabs = Inactive(Object("Templates", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {}, templates));

    // Not const, because its active flags are set below, where "DoublePrice" is reached as child
    // 4: the children must keep the order box, band, lid, holder, star. The whole chest is scaled
    // by 1.6, so the box of 0.16 ends up 0.256 wide. "Chest" refers to this object itself, which
    // has both the Animator and the AudioSource. The lid hinges at the back edge, z -0.05, as on
    // the recycler.
    Json chest = Object(
        "Chest", {0, 0, 0.42f}, {1.6f, 1.6f, 1.6f}, {0, 0, 0},
        {{{"type", "BoxCollider"}, {"Center", {0, 0.05f, 0}}, {"Size", {0.16f, 0.12f, 0.11f}}},
         {{"type", "Animator"},
          {"Controller", Controller(files, "chest", {{"idle", lidShut}, {"open", lidOpen}})}},
         {{"type", "AudioSource"}, {"Clip", chestSound}, {"PlayOnAwake", false}},
         {{"type", "PlunLandChest"},
          {"ChestAnimator", "Chest"},
          {"ChestAudioSource", "Chest"},
          {"DoublePrice", "Chest/DoublePrice"}},
         {{"type", "PlunLandItemCreator"},
          {"ItemHolder", "Chest/Holder"},
          {"CloneScale", 0.7},
          {"StartDelay", 0.4},
          {"ItemHangTime", 0.5},
          {"ItemToUILerpSpeed", 7},
          {"ItemToUILerpThreshold", 0.03}}},
        {Part("Box", "box", M("wood"), {0, 0.035f, 0}, {0.16f, 0.07f, 0.1f}),
         Part("Band", "box", M("gold"), {0, 0.035f, 0}, {0.165f, 0.02f, 0.105f}),
         Object("Lid", {0, 0.07f, -0.05f}, {1, 1, 1}, {0, 0, 0}, {},
                {Part("Top", "box", M("wood"), {0, 0.02f, 0.05f}, {0.165f, 0.04f, 0.105f}),
                 Part("Lock", "box", M("gold"), {0, 0.01f, 0.104f}, {0.025f, 0.03f, 0.01f})}),
         Object("Holder", {0, 0.2f, 0}, {1, 1, 1}, {0, 0, 0},
                {{{"type", "Animator"}, {"Controller", Controller(files, "holder", {{"show", holderShow}})}},
                 {{"type", "AudioSource"},
                  {"Clip",
                   Sound(files, "sparkle", 0.3,
                         [](double t) { return Tone(t, 0.3, 1568 + 400 * std::sin(Tau * 20 * t), 0.2); })},
                  {"PlayOnAwake", false}}}),
         Object("DoublePrice", {0, 0.16f, 0}, {1, 1, 1}, {0, 0, 0}, {},
                {Part("Star", "sphere", M("gold"), {0, 0, 0}, {0.05f, 0.05f, 0.05f})})});
    // The chest starts hidden, together with everything under it.
    chest["active"] = false;
    // The doubling marker shows only while the contents are doubled.
    chest["children"][4]["active"] = false;

    // Walls round the ground that only the creatures see (taps pass through layer 2), so that they
    // turn at the edge instead of walking off the farm.
    const auto wall = [](Vec3 center, Vec3 size) {
        return Json{{"type", "BoxCollider"}, {"Center", center}, {"Size", size}};
    };
    // The inner faces of the walls lie exactly on the ground's edges: x -1.55 and 1.55, z -0.08
    // and 1.52. For example, the side wall at 1.6 is 0.1 thick, so it begins at 1.55. If the
    // ground changes size or place, these numbers must follow. The walls are longer than the
    // ground, so they overlap at the corners and leave no gap.
    Json edge =
        Object("Edge", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
               {wall({0, 0.5f, -0.13f}, {3.3f, 1, 0.1f}), wall({0, 0.5f, 1.57f}, {3.3f, 1, 0.1f}),
                wall({-1.6f, 0.5f, 0.72f}, {0.1f, 1, 1.8f}), wall({1.6f, 0.5f, 0.72f}, {0.1f, 1, 1.8f})});
    edge["layer"] = 2;

    // "ItemPrefabContainer" names the object that holds the templates by id. The ground model is
    // 10 by 10, so its scale makes it 3.1 by 1.6, and its collider is given in the model's own
    // units to be scaled with it, top at y 0. Selecting and unselecting have an AudioSource each,
    // on "Placement" and on its child "Sounds", because a reference names an object and could not
    // tell two sources on one object apart.
    const Json farm = Object(
        "PlunLandFarm", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
        {{{"type", "PlunLandMain"},
          {"ItemPrefabContainer", "Templates"},
          {"IntroAudio", "IntroAudio"},
          {"NotificationOptInDelay", 8},
          {"DebugInventory", false},
          {"LateReferralPrompt", false},
          {"ReferralDelay", 30}},
         {{"type", "PlunLandInput"}}},
        {Object("IntroAudio", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                {{{"type", "AudioSource"}, {"Clip", intro}, {"PlayOnAwake", false}}}),
         Object("Ground", {0, 0, 0.72f}, {0.31f, 1, 0.16f}, {0, 0, 0},
                {{{"type", "MeshFilter"}, {"Mesh", "Models/ground.glb"}},
                 {{"type", "MeshRenderer"}, {"Materials", {M("grass")}}},
                 {{"type", "BoxCollider"}, {"Center", {0, -0.025f, 0}}, {"Size", {10, 0.05f, 10}}}}),
         edge,
         Object("Placement", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                {{{"type", "PlunLandItemPlacement"},
                  {"ShadowMaterial", shadow},
                  {"Ground", "Ground"},
                  {"SelectAudio", "Placement"},
                  {"UnSelectAudio", "Placement/Sounds"}},
                 {{"type", "AudioSource"}, {"Clip", select}, {"PlayOnAwake", false}},
                 {{"type", "Animator"},
                  {"Controller", Controller(files, "placement", {{"hidden", hidden}, {"show", grow}})}}},
                {Object("Sounds", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                        {{{"type", "AudioSource"}, {"Clip", unselect}, {"PlayOnAwake", false}}})}),
         prefabs, chest, canvas});
    // Written last, since the text is a snapshot: changes to the chest, walls or canvas after this
    // point would not reach the file.
    files["Farm.json"] = farm.dump(1);
    (void)pop;
    return files;
}

} // namespace farm_art
