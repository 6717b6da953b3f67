/*
 * Composes the penalty game's scene as a tree of JSON nodes, and its materials as a map from path
 * to JSON text. Small builders such as Node, Block, Placed and ButtonNode make the pieces; Pitch,
 * Goal, Ball, Keeper, the screens and the rest each return one subtree, and SoccerTemplate hangs
 * them under one root and dumps it. Components refer to other nodes by name paths that start below
 * the root, like "Goal/GoalVolume", so renaming or moving a node means changing each string that
 * mentions it. The same goes for material, picture and sound names.
 */
#include "SceneTemplate.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <vector>

namespace soccer {
namespace {

using nlohmann::json;
using V3 = std::array<float, 3>;

// The game's own frame: y up, +z towards the goal, in metres (the content puts it at unit world
// scale, up along the wall's up). The print hangs behind the goal.
constexpr float Ground = -0.11f;
// Along z the order is the spot at -0.3, the keeper at -0.09, the goal line at -0.07 and the net
// at -0.01, which leaves the goal 0.06 deep.
constexpr float GoalLine = -0.07f;
constexpr float NetBack = -0.01f;
// Measured to the inner faces of the posts, whose centres lie half a post further out.
constexpr float GoalHalfWidth = 0.24f;
constexpr float GoalHeight = 0.15f;
constexpr float Post = 0.012f;
constexpr float BallRadius = 0.014f;
constexpr float Spot = -0.3f;
// Two centimetres in front of the line, on the ball's side.
constexpr float KeeperLine = GoalLine - 0.02f;

// Every node starts here. Components and children are written only when there are some, and
// components keep the order given, which Pitch relies on.
json Node(const std::string& name, V3 position, std::vector<json> components = {},
          std::vector<json> children = {}) {
    json node = {{"name", name}, {"position", position}};
    if (!components.empty()) {
        node["components"] = components;
    }
    if (!children.empty()) {
        node["children"] = children;
    }
    return node;
}

// Works on its own copy and returns it, as Turned and Inactive do, so the three can be nested
// round a Node call. A scale also applies to the children, which the keeper and the top list use
// to be laid out in larger units.
json Scaled(json node, V3 scale) {
    node["scale"] = scale;
    return node;
}

json Turned(json node, V3 degrees) {
    node["rotation"] = degrees;
    return node;
}

json Inactive(json node) {
    node["active"] = false;
    return node;
}

/// A cube of `size` at `position`, in `material`, solid unless told otherwise.
json Block(const std::string& name, V3 position, V3 size, const std::string& material, bool solid = true,
           std::vector<json> children = {}) {
    std::vector<json> components = {
        {{"type", "MeshFilter"}, {"Mesh", "Models/cube.glb"}},
        {{"type", "MeshRenderer"}, {"Materials", {"Materials/" + material + ".mat"}}}};
    // The collider goes last, as component 2, and carries no size: the node's scale stretches it
    // together with the mesh.
    if (solid) {
        components.push_back({{"type", "BoxCollider"}});
    }
    // The size is written as the node's scale, which works because the cube mesh has sides of 1.
    return Scaled(Node(name, position, components, std::move(children)), size);
}

// Adds no collider; the ball and the gloves bring their own. The mesh has a diameter of 1, so the
// scale is the diameter.
json Sphere(const std::string& name, V3 position, float diameter, const std::string& material) {
    return Scaled(Node(name, position,
                       {{{"type", "MeshFilter"}, {"Mesh", "Models/sphere.glb"}},
                        {{"type", "MeshRenderer"}, {"Materials", {"Materials/" + material + ".mat"}}}}),
                  {diameter, diameter, diameter});
}

// A trigger without a mesh, so it is neither seen nor bounced off. Its size sits on the collider
// and the node keeps its scale of 1.
json Volume(const std::string& name, V3 centre, V3 size) {
    return Node(name, centre, {{{"type", "BoxCollider"}, {"IsTrigger", true}, {"Size", size}}});
}

// The chalk marks are 0.001 thick and centred 0.0005 above the ground, so they rest on the grass.
// They have no colliders, which keeps the ball from catching on them.
json Pitch() {
    const float top = Ground;
    // The box is written in plain numbers that follow from GoalLine: the side lines run from -0.2
    // to -0.07, hence the centre -0.135 and the length 0.13. Moving the goal line means working
    // them out again.
    std::vector<json> lines = {
        Block("GoalLineMark", {0, top + 0.0005f, GoalLine}, {0.8f, 0.001f, 0.006f}, "Chalk", false),
        Block("BoxFront", {0, top + 0.0005f, -0.2f}, {0.56f, 0.001f, 0.006f}, "Chalk", false),
        Block("BoxLeft", {-0.28f, top + 0.0005f, -0.135f}, {0.006f, 0.001f, 0.13f}, "Chalk", false),
        Block("BoxRight", {0.28f, top + 0.0005f, -0.135f}, {0.006f, 0.001f, 0.13f}, "Chalk", false),
        Scaled(Node("SpotMark", {0, top + 0.0006f, Spot},
                    {{{"type", "MeshFilter"}, {"Mesh", "Models/sphere.glb"}},
                     {{"type", "MeshRenderer"}, {"Materials", {"Materials/Chalk.mat"}}}}),
               {0.03f, 0.001f, 0.03f})};
    // Centred half its thickness below the ground, so its upper face is exactly at Ground. Along z
    // it reaches from -0.56 to 0, under the spot and the whole goal.
    json grass = Block("Grass", {0, top - 0.01f, -0.28f}, {0.9f, 0.02f, 0.56f}, "Grass", true);
    // Index 2 is the BoxCollider, which Block adds last and only to a solid block. Without it this
    // line would add a new component holding nothing but a material.
    grass["components"][2]["Material"] = "Physics/Turf.json";
    return Node("Pitch", {0, 0, 0}, {}, {grass, Node("Lines", {0, 0, 0}, {}, lines)});
}

// Derives the frame, the net and the three trigger volumes from the constants, so a change of goal
// size carries through to what counts as a goal.
json Goal() {
    // The underside of the bar: -0.11 + 0.15 = 0.04. The bar's centre is half a post higher, and
    // the bar is two posts longer than the opening so that it covers their tops.
    const float top = Ground + GoalHeight;
    const float middle = Ground + GoalHeight / 2;
    // With a depth of 0.06 the goal volume is 0.036 deep and spans z from -0.05 to -0.014. It
    // begins 0.02 behind the goal line and stops 0.002 short of the net's front face, so a ball at
    // the line has not reached it yet.
    const float depth = NetBack - GoalLine;
    std::vector<json> parts = {
        Block("LeftPost", {-GoalHalfWidth - Post / 2, middle, GoalLine}, {Post, GoalHeight, Post}, "Post"),
        Block("RightPost", {GoalHalfWidth + Post / 2, middle, GoalLine}, {Post, GoalHeight, Post}, "Post"),
        Block("Crossbar", {0, top + Post / 2, GoalLine}, {2 * GoalHalfWidth + 2 * Post, Post, Post}, "Post"),
        // The back of the net stops a ball in the goal; the sides and the roof are only seen.
        Block("NetBack", {0, middle, NetBack}, {2 * GoalHalfWidth, GoalHeight, 0.004f}, "Net"),
        Block("NetLeft", {-GoalHalfWidth, middle, GoalLine + depth / 2}, {0.002f, GoalHeight, depth}, "Net",
              false),
        Block("NetRight", {GoalHalfWidth, middle, GoalLine + depth / 2}, {0.002f, GoalHeight, depth}, "Net",
              false),
        Block("NetRoof", {0, top, GoalLine + depth / 2}, {2 * GoalHalfWidth, 0.002f, depth}, "Net", false),
        // Behind the line and under the bar: a goal.
        Volume("GoalVolume", {0, middle - 0.004f, GoalLine + 0.02f + (depth - 0.024f) / 2},
               {2 * GoalHalfWidth - 0.008f, GoalHeight - 0.008f, depth - 0.024f}),
        // Round the bar, a little bigger than it.
        Volume("CrossbarVolume", {0, top + Post / 2, GoalLine}, {2 * GoalHalfWidth + 0.02f, 0.03f, 0.03f}),
        // Beyond the net, wide and high: a ball that gets there missed.
        Volume("MissVolume", {0, Ground + 0.4f, NetBack + 0.012f + 0.25f}, {1.6f, 0.8f, 0.5f})};
    return Node("Goal", {0, 0, 0}, {}, parts);
}

// A burst that does not start by itself: it is not played on awake, does not loop and has a rate
// of 0, so it waits for another component to set it off. The ball names both bursts by path. Pairs
// such as StartSpeed and StartSpeedMax give the two ends of a range.
json Particles(const std::string& name, V3 position, std::array<float, 4> colour) {
    return Node(name, position,
                {{{"type", "ParticleSystem"},
                  {"PlayOnAwake", false},
                  {"Looping", false},
                  {"RateOverTime", 0},
                  {"StartLifetime", 0.6f},
                  {"StartLifetimeMax", 1.1f},
                  {"StartSpeed", 0.25f},
                  {"StartSpeedMax", 0.6f},
                  {"StartSize", 0.008f},
                  {"StartSizeMax", 0.016f},
                  {"StartColor", colour},
                  {"GravityModifier", 0.08f},
                  {"SimulationSpace", "World"},
                  {"Shape", "Sphere"},
                  {"ShapeRadius", 0.03f},
                  {"ColorOverLifetime", true},
                  {"LifetimeEndColor", {1, 1, 1, 0}}},
                 {{"type", "ParticleSystemRenderer"}}});
}

// The ball rests on the ground, so its centre is one radius up, and ballShadowZeroHeight repeats
// that height. The node is scaled to the diameter 0.028, which makes the collider's 0.5 a real
// radius of 0.014. Continuous collision detection matters because the back of the net is just
// 0.004 thick and a fast ball could pass it between two steps. The line starts with no positions.
// The three colliders are named by path and have to exist under "Goal".
json Ball() {
    return Scaled(Node("Ball", {0, Ground + BallRadius, Spot},
                       {{{"type", "MeshFilter"}, {"Mesh", "Models/sphere.glb"}},
                        {{"type", "MeshRenderer"}, {"Materials", {"Materials/Ball.mat"}}},
                        {{"type", "SphereCollider"}, {"Radius", 0.5f}, {"Material", "Physics/Ball.json"}},
                        {{"type", "Rigidbody"},
                         {"Mass", 2.2f},
                         {"Drag", 0.1f},
                         {"AngularDrag", 0.8f},
                         {"CollisionDetection", "Continuous"},
                         {"MaxAngularVelocity", 40}},
                        {{"type", "LineRenderer"},
                         {"UseWorldSpace", true},
                         {"Materials", {"Materials/Aim.mat"}},
                         {"StartColor", {1, 1, 1, 0.9f}},
                         {"EndColor", {1, 1, 1, 0.2f}},
                         {"Positions", json::array()}},
                        {{"type", "TrailRenderer"},
                         {"Materials", {"Materials/Aim.mat"}},
                         {"Time", 0.35f},
                         {"StartWidth", 0.012f},
                         {"EndWidth", 0},
                         {"StartColor", {1, 0.9f, 0.4f, 0.8f}},
                         {"EndColor", {1, 0.9f, 0.4f, 0}}},
                        {{"type", "PlunSoccer.PlunSoccerBall"},
                         {"Shadow", "BallShadow"},
                         {"GoalCollider", "Goal/GoalVolume"},
                         {"CrossbarCollider", "Goal/CrossbarVolume"},
                         {"MissCollider", "Goal/MissVolume"},
                         {"missParticle", "MissBurst"},
                         {"hitParticle", "GoalBurst"},
                         {"ballResetTime", 2},
                         {"ballShadowZeroHeight", Ground + BallRadius}}}),
                  {2 * BallRadius, 2 * BallRadius, 2 * BallRadius});
}

// The figure is modelled about 2 units tall with its feet at 0 and its face towards +z. The scale
// 0.065 brings the top of the head, 1.76 + 0.23 = 1.99, to about 0.13 under a bar at 0.15. The
// animation clips address "Figure", "Figure/LeftArm", "Figure/RightArm", "Figure/LeftLeg" and
// "Figure/RightLeg", so these names are shared with KeeperAnimation.cpp.
json Keeper() {
    // The node sits at the joint and the block hangs half its length below it, so turning the node
    // swings the limb from the shoulder or hip and not about its middle. A null extra means there
    // is nothing at the end of the limb.
    auto limb = [](const std::string& name, V3 pivot, V3 size, const std::string& material, json extra) {
        std::vector<json> parts = {Block(name + "Part", {0, -size[1] / 2, 0}, size, material)};
        if (!extra.is_null()) {
            parts.push_back(extra);
        }
        return Node(name, pivot, {}, parts);
    };
    auto glove = [](V3 at) {
        json g = Sphere("Glove", at, 0.3f, "Glove");
        // Sphere makes no collider, and the gloves need one to stop the ball. Its radius of 0.5 is
        // scaled by 0.3, so it fits the sphere that is seen.
        g["components"].push_back({{"type", "SphereCollider"}, {"Radius", 0.5f}});
        return g;
    };
    // The legs are 0.62 long and hang from 0.62, so the feet just touch the ground. Torso, arms,
    // legs and gloves have colliders; the head, the eyes, the number and the props are only seen.
    // The props start inactive, and the inventory switches them by the paths "Keeper/Figure/Cap",
    // "Keeper/Figure/Scarf" and "Keeper/Figure/Crown".
    std::vector<json> figure = {
        Block("Torso", {0, 1.05f, 0}, {0.8f, 0.9f, 0.44f}, "Shirt"),
        Sphere("Head", {0, 1.76f, 0}, 0.46f, "Skin"), Sphere("LeftEye", {-0.09f, 1.8f, 0.2f}, 0.07f, "Eye"),
        Sphere("RightEye", {0.09f, 1.8f, 0.2f}, 0.07f, "Eye"),
        Block("Number", {0, 1.12f, 0.215f}, {0.22f, 0.3f, 0.01f}, "Chalk", false),
        limb("LeftArm", {-0.46f, 1.45f, 0}, {0.2f, 0.74f, 0.22f}, "Shirt", glove({0, -0.82f, 0})),
        limb("RightArm", {0.46f, 1.45f, 0}, {0.2f, 0.74f, 0.22f}, "Shirt", glove({0, -0.82f, 0})),
        limb("LeftLeg", {-0.19f, 0.62f, 0}, {0.32f, 0.62f, 0.3f}, "Shorts", json()),
        limb("RightLeg", {0.19f, 0.62f, 0}, {0.32f, 0.62f, 0.3f}, "Shorts", json()),
        // The props, put on from the inventory.
        Inactive(Node("Cap", {0, 1.95f, 0.02f}, {},
                      {Block("CapCrown", {0, 0.02f, 0}, {0.44f, 0.16f, 0.44f}, "Cap", false),
                       Block("CapPeak", {0, -0.04f, 0.3f}, {0.4f, 0.03f, 0.24f}, "Cap", false)})),
        Inactive(Node("Crown", {0, 2.02f, 0}, {},
                      {Block("CrownBand", {0, 0, 0}, {0.42f, 0.12f, 0.42f}, "Gold", false),
                       Block("CrownTipFront", {0, 0.11f, 0.18f}, {0.08f, 0.12f, 0.04f}, "Gold", false),
                       Block("CrownTipLeft", {-0.18f, 0.11f, 0}, {0.04f, 0.12f, 0.08f}, "Gold", false),
                       Block("CrownTipRight", {0.18f, 0.11f, 0}, {0.04f, 0.12f, 0.08f}, "Gold", false),
                       Sphere("CrownJewel", {0, 0.02f, 0.22f}, 0.07f, "Jewel")})),
        Inactive(Node("Scarf", {0, 1.5f, 0}, {},
                      {Block("ScarfWrap", {0, 0, 0}, {0.6f, 0.12f, 0.5f}, "Scarf", false),
                       Block("ScarfEnd", {0.14f, -0.22f, 0.24f}, {0.12f, 0.36f, 0.03f}, "Scarf", false)}))};
    // The half turn makes the keeper face the ball, since the eyes are on the +z side and the ball
    // lies towards -z. It also swaps the sides: the figure's +x points to the pitch's -x.
    return Turned(Scaled(Node("Keeper", {0, Ground, KeeperLine},
                              {{{"type", "Animator"}, {"Controller", "Keeper/KeeperController"}},
                               {{"type", "PlunSoccer.Goalie"},
                                {"soccerController", ""},
                                {"ball", "Ball"},
                                {"yuvoAnimator", "Keeper"},
                                {"CelebrationStateNames", {"Tuuletus", "Hyppy"}},
                                {"saveDistance", 3.5f},
                                {"speed", 14},
                                {"slideSaveThreshold", 0.04f},
                                {"difficultyFactor", 0.02f},
                                {"maximumDifficulty", 0.07f},
                                {"minimumDifficulty", 0.01f},
                                {"difficultyChangePerShot", 0.01f},
                                {"difficultySpreadMultiplier", 1.5f},
                                {"jumpWithRollTreshold", 0.7f}}},
                              {Node("Figure", {0, 0, 0}, {}, figure)}),
                         {0.065f, 0.065f, 0.065f}),
                  {0, 180, 0});
}

// Laid out in units of 0.022 metres: the score column at 9 lies about 0.2 to the right of the
// names, and the title at 1.3 about 0.03 above the first row.
json TopList() {
    auto text = [](const std::string& name, V3 at, const std::string& anchor, const std::string& shown) {
        return Node(name, at,
                    {{{"type", "TextMesh"},
                      {"Text", shown},
                      {"CharacterSize", 0.55f},
                      {"Anchor", anchor},
                      {"Color", {1, 1, 1, 1}}}});
    };
    // The row is the template that the list component refers to, inactive so that its blank texts
    // do not count as an entry. Its own references are full paths through "TopList/Row".
    json row = Inactive(
        Node("Row", {0, 0, 0},
             {{{"type", "PlunSoccer.HighScoreItem"},
               {"nameText", "TopList/Row/Name"},
               {"scoreText", "TopList/Row/Score"}}},
             {text("Name", {0, 0, 0}, "MiddleLeft", ""), text("Score", {9, 0, 0}, "MiddleRight", "")}));
    return Scaled(Node("TopList", {0.0f, 0.19f, -0.004f},
                       {{{"type", "PlunSoccer.HighScoreList"}, {"highScoreItemTemplate", "TopList/Row"}}},
                       {text("Title", {0, 1.3f, 0}, "MiddleLeft", "HUIPPULISTA"), row}),
                  {0.022f, 0.022f, 0.022f});
}

// ---- The screen: canvas units of a 1080 x 1920 screen, scaled by width ------------------------

json Placed(std::array<float, 2> anchor, std::array<float, 2> position, std::array<float, 2> size,
            std::array<float, 2> pivot = {0.5f, 0.5f}) {
    // Both anchors are the same point, so SizeDelta is the size itself and the position runs from
    // that point to the pivot. The menu button, with anchor and pivot {1, 1} and position {-60,
    // -340}, has its top right corner 60 left of and 340 below the parent's.
    return {{"type", "RectTransform"}, {"AnchorMin", anchor},          {"AnchorMax", anchor},
            {"Pivot", pivot},          {"AnchoredPosition", position}, {"SizeDelta", size}};
}

// With the anchors in opposite corners SizeDelta is added to the parent's size, so 0 covers it
// exactly. The input fields use -40 in the same way, for a margin of 20 on each side.
json Fill() {
    return {{"type", "RectTransform"}, {"AnchorMin", {0, 0}}, {"AnchorMax", {1, 1}}, {"SizeDelta", {0, 0}}};
}

// Text takes no touches, so a tap on a caption reaches the button or field it lies on.
json Text(const std::string& shown, int size, const std::string& alignment = "MiddleCenter",
          bool bold = false, std::array<float, 4> colour = {1, 1, 1, 1}) {
    return {{"type", "Label"},
            {"Text", shown},
            {"FontSize", size},
            {"Alignment", alignment},
            {"FontStyle", bold ? "Bold" : "Normal"},
            {"Color", colour},
            {"RaycastTarget", false}};
}

// Pass false for a backdrop that lies over the playing area, as the hint does, so that swipes go
// through it.
json Panel(std::array<float, 4> colour, bool catchesTouches = true) {
    return {{"type", "UiImage"}, {"Color", colour}, {"RaycastTarget", catchesTouches}};
}

// Makes a whole node, while Text makes just the component, whose type is also called "Label".
json Label(const std::string& name, json rect, json text) {
    return Node(name, {0, 0, 0}, {rect, text});
}

/// A rounded-looking button of one colour with its text.
json ButtonNode(const std::string& name, json rect, const std::string& shown, std::array<float, 4> colour,
                std::vector<json> extra = {}) {
    // The panel comes along because it is what catches the touch; the caption does not. Further
    // components, such as a ClickSetsActive, follow after the button.
    std::vector<json> components = {rect, Panel(colour), {{"type", "Button"}}};
    components.insert(components.end(), extra.begin(), extra.end());
    return Node(name, {0, 0, 0}, components,
                {Label("Text", Fill(), Text(shown, 44, "MiddleCenter", true, {0.1f, 0.1f, 0.12f, 1}))});
}

// The path is this field's own full path, needed because the component finds its two texts by
// path. It must end in the same name and follow the parents the caller puts the field under.
json Field(const std::string& name, const std::string& path, json rect, const std::string& placeholder) {
    return Node(
        name, {0, 0, 0},
        {rect,
         Panel({1, 1, 1, 1}),
         {{"type", "InputField"}, {"TextComponent", path + "/Text"}, {"Placeholder", path + "/Placeholder"}}},
        {Label("Text",
               {{"type", "RectTransform"},
                {"AnchorMin", {0, 0}},
                {"AnchorMax", {1, 1}},
                {"SizeDelta", {-40, 0}}},
               Text("", 44, "MiddleLeft", false, {0.1f, 0.1f, 0.1f, 1})),
         Label("Placeholder",
               {{"type", "RectTransform"},
                {"AnchorMin", {0, 0}},
                {"AnchorMax", {1, 1}},
                {"SizeDelta", {-40, 0}}},
               Text(placeholder, 44, "MiddleLeft", false, {0.5f, 0.5f, 0.5f, 1}))});
}

const std::array<float, 4> Yellow{1, 0.83f, 0.2f, 1};
const std::array<float, 4> Light{0.92f, 0.94f, 0.96f, 1};
// Opaque: blended in linear light, even a little of the score row under a card shows through.
const std::array<float, 4> Dark{0.06f, 0.12f, 0.1f, 1};

// The screen during play. The root string spells out where SoccerTemplate puts this node, in
// "SoccerCanvas" under the name "Display", and has to change if either does.
json Display() {
    const std::string root = "SoccerCanvas/Display/";
    std::vector<json> misses;
    // Below the menu button: the top row belongs to the app's own buttons and notices.
    for (int i = 0; i < 3; ++i) {
        // Counts from the right edge: i = 0, 1, 2 give x = -270, -165, -60, so "Miss1" is
        // leftmost. The pictures are 90 wide with gaps of 15.
        misses.push_back(
            Node("Miss" + std::to_string(i + 1), {0, 0, 0},
                 {Placed({1, 1}, {-60.0f - static_cast<float>(2 - i) * 105, -460}, {90, 90}, {1, 1}),
                  {{"type", "UiImage"}, {"Sprite", "Pictures/ball.png"}, {"RaycastTarget", false}}}));
    }
    // The menu button swaps this screen for the inventory, whose buttons swap them back. The
    // hint's panel does not catch touches, as it would otherwise block the swipe it explains.
    std::vector<json> parts = {
        Label("GoalCount", Placed({0, 1}, {50, -300}, {400, 190}, {0, 1}), Text("0", 120, "UpperLeft", true)),
        Label("BestScore", Placed({0, 1}, {54, -480}, {600, 70}, {0, 1}),
              Text("Paras: 0", 46, "UpperLeft", true, Yellow)),
        Node("Misses", {0, 0, 0}, {Fill()}, misses),
        ButtonNode("MenuButton", Placed({1, 1}, {-60, -340}, {300, 90}, {1, 1}), "Varusteet", Yellow,
                   {{{"type", "PlunSoccer.ClickSetsActive"},
                     {"Show", {"InventoryUi"}},
                     {"Hide", {"SoccerCanvas/Display"}}}}),
        Node("Hint", {0, 0, 0},
             {Placed({0.5f, 1}, {0, -560}, {960, 150}, {0.5f, 1}), Panel({0, 0, 0, 0.55f}, false)},
             {Label("Text", Fill(),
                    Text("Pyyhkäise pallosta kohti maalia! Kaarella saat kierrettä.", 40, "MiddleCenter",
                         true))})};
    // The field shotCount is given the best score label, not a count of shots. The misses are
    // listed from left to right, and missGrey takes the plain ball while missActive takes the
    // crossed-out one.
    return Node("Display", {0, 0, 0},
                {Fill(),
                 {{"type", "PlunSoccer.SoccerUi"},
                  {"shotCount", root + "BestScore"},
                  {"goalCount", root + "GoalCount"},
                  {"menuButton", root + "MenuButton"},
                  {"popup", "SoccerCanvas/PrizePopup"},
                  {"gameOver", "SoccerCanvas/GameOver"},
                  {"missImages", {root + "Misses/Miss1", root + "Misses/Miss2", root + "Misses/Miss3"}},
                  {"missGrey", "Pictures/ball.png"},
                  {"missActive", "Pictures/ball-spent.png"},
                  {"onBoarding", root + "Hint"},
                  {"ball", "Ball"}}},
                parts);
}

// The card for a won prize. The item picture has no sprite and the description is blank; the popup
// component holds the paths to both. The glow shares the item's centre and is more than twice as
// wide, so it shows all round it. The two buttons are 380 wide and centred at -210 and 210, which
// leaves 40 between them.
json PrizePopup() {
    const std::string root = "SoccerCanvas/PrizePopup/";
    std::vector<json> parts = {
        Node("Glow", {0, 0, 0},
             {Placed({0.5f, 0.5f}, {0, 120}, {640, 640}),
              {{"type", "UiImage"}, {"Sprite", "Pictures/burst.png"}, {"RaycastTarget", false}}}),
        Node("Item", {0, 0, 0},
             {Placed({0.5f, 0.5f}, {0, 120}, {300, 300}),
              {{"type", "UiImage"}, {"PreserveAspect", true}, {"RaycastTarget", false}}}),
        Label("Title", Placed({0.5f, 1}, {0, -40}, {800, 90}, {0.5f, 1}),
              Text("Palkinto!", 64, "MiddleCenter", true, Yellow)),
        Label("Description", Placed({0.5f, 0.5f}, {0, -150}, {800, 180}),
              Text("", 44, "MiddleCenter", false)),
        ButtonNode("WearButton", Placed({0.5f, 0}, {-210, 60}, {380, 120}, {0.5f, 0}), "Pue päälle", Yellow),
        ButtonNode("CloseButton", Placed({0.5f, 0}, {210, 60}, {380, 120}, {0.5f, 0}), "Sulje", Light)};
    return Node("PrizePopup", {0, 0, 0},
                {Placed({0.5f, 0.5f}, {0, 80}, {900, 980}),
                 Panel(Dark),
                 {{"type", "PlunSoccer.PlunSoccerPopup"},
                  {"topText", root + "Description"},
                  {"leftButton", root + "WearButton"},
                  {"rightButton", root + "CloseButton"},
                  {"itemImage", root + "Item"},
                  {"glow", root + "Glow"}}},
                parts);
}

// The card holds two sets of controls over the same area: the name and email entry with its send
// and cancel buttons, and the group "Common" with replay, inventory and privacy. GameOverView gets
// the paths of each set, and showing both at once would pile them up. The card starts inactive. On
// a 1920 high canvas its top is 960 + 5 - 615 = 350 below the screen's top, so making it taller or
// moving it up eats into that space.
json GameOverPanel() {
    const std::string root = "SoccerCanvas/GameOver/";
    const std::string common = root + "Common/";
    std::vector<json> commonParts = {
        ButtonNode("ReplayButton", Placed({0.5f, 0.5f}, {0, 20}, {640, 130}), "Pelaa uudelleen", Yellow),
        ButtonNode("InventoryButton", Placed({0.5f, 0.5f}, {0, -140}, {640, 110}), "Varusteet", Light),
        ButtonNode("PrivacyButton", Placed({0.5f, 0.5f}, {0, -280}, {420, 80}), "Tietosuoja",
                   {0.6f, 0.65f, 0.7f, 1})};
    // Caption and field share one entry node, so a single path in userNameItems or emailItems
    // covers both. The string handed to Field repeats the entry's name and must follow it.
    std::vector<json> parts = {
        Label("Header", Placed({0.5f, 1}, {0, -50}, {860, 110}, {0.5f, 1}),
              Text("Peli loppui", 72, "MiddleCenter", true, Yellow)),
        Node("Burst", {0, 0, 0},
             {Placed({0.5f, 1}, {0, -330}, {520, 520}),
              {{"type", "UiImage"}, {"Sprite", "Pictures/burst.png"}, {"RaycastTarget", false}}}),
        Label("Score", Placed({0.5f, 1}, {0, -330}, {600, 280}), Text("0", 180, "MiddleCenter", true)),
        Label("BestLine", Placed({0.5f, 1}, {0, -500}, {860, 80}), Text("", 46, "MiddleCenter", false)),
        Node("NameEntry", {0, 0, 0}, {Placed({0.5f, 0.5f}, {0, -90}, {800, 200})},
             {Label("Caption", Placed({0.5f, 1}, {0, 0}, {800, 60}, {0.5f, 1}),
                    Text("Nimimerkki", 40, "MiddleLeft")),
              Field("Field", root + "NameEntry/Field", Placed({0.5f, 0}, {0, 0}, {800, 110}, {0.5f, 0}),
                    "Kirjoita nimimerkki")}),
        Node("EmailEntry", {0, 0, 0}, {Placed({0.5f, 0.5f}, {0, -300}, {800, 200})},
             {Label("Caption", Placed({0.5f, 1}, {0, 0}, {800, 60}, {0.5f, 1}),
                    Text("Sähköposti", 40, "MiddleLeft")),
              Field("Field", root + "EmailEntry/Field", Placed({0.5f, 0}, {0, 0}, {800, 110}, {0.5f, 0}),
                    "nimi@esimerkki.fi")}),
        ButtonNode("SendButton", Placed({0.5f, 0}, {-210, 70}, {380, 120}, {0.5f, 0}), "Lähetä", Yellow),
        ButtonNode("CancelButton", Placed({0.5f, 0}, {210, 70}, {380, 120}, {0.5f, 0}), "Peruuta", Light),
        Node("Common", {0, 0, 0}, {Placed({0.5f, 0.5f}, {0, 0}, {860, 500})}, commonParts)};
    // Its top stays below the app's own back button, which it would hide.
    return Inactive(Node("GameOver", {0, 0, 0},
                         {Placed({0.5f, 0.5f}, {0, -5}, {940, 1230}),
                          Panel(Dark),
                          {{"type", "PlunSoccer.GameOverView"},
                           {"header", root + "Header"},
                           {"scoreText", root + "Score"},
                           {"highscoreText", root + "BestLine"},
                           {"highScoreEffect", root + "Burst"},
                           {"userNameItems", root + "NameEntry"},
                           {"emailItems", root + "EmailEntry"},
                           {"userNameField", root + "NameEntry/Field"},
                           {"maxCharsInName", 14},
                           {"emailField", root + "EmailEntry/Field"},
                           {"sendHighScoreButton", root + "SendButton"},
                           {"highScoreList", "TopList"},
                           {"privacyPolicy", common + "PrivacyButton"},
                           {"commonElements", root + "Common"},
                           {"ReplayButton", common + "ReplayButton"},
                           {"HighScoreCancelButton", root + "CancelButton"},
                           {"InventoryButton", common + "InventoryButton"}}},
                         parts));
}

// The match value 0 scales by width alone: 1080 units always span the screen, while the height in
// units varies with its shape. Things near an edge are therefore anchored to that edge. The higher
// order lies on top, so the inventory at 22 covers the game's canvas at 20.
json Canvas(const std::string& name, int order, std::vector<json> children) {
    return Node(name, {0, 0, 0},
                {{{"type", "RectTransform"}},
                 {{"type", "Canvas"}, {"RenderMode", "ScreenSpaceOverlay"}, {"SortingOrder", order}},
                 {{"type", "CanvasScaler"},
                  {"ScaleMode", "ScaleWithScreenSize"},
                  {"ReferenceResolution", {1080, 1920}},
                  {"MatchWidthOrHeight", 0}},
                 {{"type", "GraphicRaycaster"}}},
                std::move(children));
}

// Builds one button per prop from a small table. A tap puts on that prop, takes off the others,
// closes the inventory and brings back the play screen, all through one ClickSetsActive and its
// two lists of paths.
json Inventory() {
    struct Prop {
        const char* item;
        const char* shown;
        const char* picture;
        const char* worn;
    };
    // The columns are the item's name, the caption, the picture's file name and the keeper's node.
    // The first also forms the button's name, "Prop-lippis", which the achievements refer to. The
    // third must be a picture name PicturePng knows, the fourth a prop node of the figure.
    const Prop props[] = {{"lippis", "Lippis", "cap", "Cap"},
                          {"huivi", "Huivi", "scarf", "Scarf"},
                          {"kruunu", "Kruunu", "crown", "Crown"}};
    std::vector<json> buttons;
    // Three buttons 250 wide at -290, 0 and 290, so 40 apart and centred on the panel. A fourth
    // prop would need a new start and step.
    float x = -290;
    for (const Prop& prop : props) {
        // For the cap this ends up as "InventoryUi", "Keeper/Figure/Scarf" and
        // "Keeper/Figure/Crown", so no two props are worn at once.
        json hide = {"InventoryUi"};
        for (const Prop& other : props) {
            // Tells rows apart by address, which works because both loops take references into the
            // same array. A loop over copies would put the prop on its own hide list.
            if (&other != &prop) {
                hide.push_back(std::string("Keeper/Figure/") + other.worn);
            }
        }
        buttons.push_back(
            Node(std::string("Prop-") + prop.item, {0, 0, 0},
                 {Placed({0.5f, 0.5f}, {x, 20}, {250, 300}),
                  Panel(Light),
                  {{"type", "Button"}},
                  {{"type", "PlunSoccer.WearableItem"}, {"ItemName", prop.item}},
                  {{"type", "PlunSoccer.ClickSetsActive"},
                   {"Show", {std::string("Keeper/Figure/") + prop.worn, "SoccerCanvas/Display"}},
                   {"Hide", hide}}},
                 {Node("Picture", {0, 0, 0},
                       {Placed({0.5f, 1}, {0, -20}, {210, 210}, {0.5f, 1}),
                        {{"type", "UiImage"},
                         {"Sprite", std::string("Pictures/") + prop.picture + ".png"},
                         {"PreserveAspect", true},
                         {"RaycastTarget", false}}}),
                  Label("Name", Placed({0.5f, 0}, {0, 15}, {240, 60}, {0.5f, 0}),
                        Text(prop.shown, 40, "MiddleCenter", true, {0.1f, 0.1f, 0.12f, 1}))}));
        x += 290;
    }
    // Goes to the front of the list, so the title comes before the prop buttons among the panel's
    // children.
    buttons.insert(buttons.begin(), Label("Title", Placed({0.5f, 1}, {0, -40}, {800, 90}, {0.5f, 1}),
                                          Text("Varusteet", 64, "MiddleCenter", true, Yellow)));
    buttons.push_back(Label("Note", Placed({0.5f, 0.5f}, {0, -220}, {860, 100}),
                            Text("Avaa varusteita maaleilla ja ylärimaosumilla.", 38, "MiddleCenter")));
    // Leaves without touching the props: whatever the keeper wears stays on.
    buttons.push_back(ButtonNode("CloseButton", Placed({0.5f, 0}, {0, 50}, {420, 110}, {0.5f, 0}), "Sulje",
                                 Light,
                                 {{{"type", "PlunSoccer.ClickSetsActive"},
                                   {"Show", {"SoccerCanvas/Display"}},
                                   {"Hide", {"InventoryUi"}}}}));
    // The plain outer node gives the whole inventory one name to show and hide. The menu button,
    // the prop buttons and the controller refer to "InventoryUi", and the achievements reach
    // through it to the panel.
    return Node("InventoryUi", {0, 0, 0}, {},
                {Canvas("InventoryCanvas", 22,
                        {Node("Panel", {0, 0, 0}, {Placed({0.5f, 0.5f}, {0, 0}, {960, 800}), Panel(Dark)},
                              buttons)})});
}

json Sounds() {
    // Each event takes a list of clips, here with one entry. The names are those SoundWav knows;
    // json::array keeps the single path a list.
    auto list = [](const std::string& name) { return json::array({"Sounds/" + name + ".wav"}); };
    return Node("Sounds", {0, 0, 0},
                {{{"type", "PlunSoccer.AudioController"},
                  {"ball", "Ball"},
                  {"soccerController", ""},
                  {"GoalClips", list("goal")},
                  {"MissClips", list("miss")},
                  {"ShootClips", list("kick")},
                  {"CrossbarClips", list("crossbar")},
                  {"GameOverClips", list("gameover")},
                  {"BallResetClips", list("reset")},
                  {"BallBounceClips", list("bounce")},
                  {"GameStartClips", list("start")},
                  {"ItemDropClips", list("item")}}});
}

// The prop is the item name from the inventory's table and completes the path to its button, so
// "huivi" leads to "Prop-huivi". A zero stands for a condition that plays no part.
json Achievement(const std::string& text, int goals, int crossbars, int lifetime, const std::string& prop) {
    return {{"description", text},
            {"goalsNeeded", goals},
            {"crossbarsNeeded", crossbars},
            {"persistentGoalsNeeded", lifetime},
            {"itemDrop", "InventoryUi/InventoryCanvas/Panel/Prop-" + prop}};
}

} // namespace

// Puts the subtrees together under "PenaltyGame" with the three components that run the game.
// Paths leave out the root's own name, so the children's names here are the first part of each
// reference.
std::string SoccerTemplate() {
    // The shadow is a sibling of the ball and not its child, so it does not roll along with it. It
    // is a sphere flattened to 0.001 and lies just above the grass. The goal burst sits 0.02
    // behind the goal line and the miss burst 0.02 in front of it.
    const json root =
        Node("PenaltyGame", {0, 0, 0},
             {{{"type", "PlunSoccer.PlunSoccerController"},
               {"soccerBall", "Ball"},
               {"ui", "SoccerCanvas/Display"},
               {"inventoryUi", "InventoryUi"},
               {"inventoryButton", "SoccerCanvas/Display/MenuButton"},
               {"highScoreTable", "TopList"}},
              {{"type", "PlunSoccer.AchievementController"},
               {"Achievements",
                {Achievement("Ensimmäinen maali! Palkinnoksi maalivahti saa lippiksen.", 1, 0, 0, "lippis"),
                 Achievement("Ylärima kolisi! Maalivahti saa kaulahuivin.", 0, 1, 0, "huivi"),
                 Achievement("Kolme maalia yhdessä pelissä: kruunu on ansaittu!", 3, 0, 0, "kruunu")}}},
              {{"type", "PlunSoccer.BallInteractionChecker"},
               {"plunSoccerBall", "Ball"},
               {"forceCap", 9},
               {"forcemultiplier", 30},
               {"maxCurve", 10},
               {"curveMultiplier", 0.35f},
               {"upPowerMultiplier", 0.36f},
               {"angleIndicatorLength", 0.08f},
               {"angleIndicatorWidth", 0.004f},
               {"swipeLineRendererWidth", 0.004f}}},
             {Pitch(), Goal(), Ball(),
              Scaled(Node("BallShadow", {0, Ground + 0.001f, Spot},
                          {{{"type", "MeshFilter"}, {"Mesh", "Models/sphere.glb"}},
                           {{"type", "MeshRenderer"},
                            {"Materials", {"Materials/Shadow.mat"}},
                            {"CastShadows", false}}}),
                     {0.03f, 0.001f, 0.03f}),
              Keeper(), TopList(),
              Particles("GoalBurst", {0, Ground + 0.08f, GoalLine + 0.02f}, {1, 0.85f, 0.2f, 1}),
              Particles("MissBurst", {0, Ground + 0.08f, GoalLine - 0.02f}, {0.85f, 0.9f, 1, 1}), Sounds(),
              Canvas("SoccerCanvas", 20, {Display(), PrizePopup(), GameOverPanel()}), Inventory()});
    // The JSON library throws on text that is not valid UTF-8, so the source has to stay in that
    // encoding for the Finnish letters.
    return root.dump(1);
}

// The keys are the paths Block and Sphere build from a material's name, or that the scene spells
// out, so a new name used there needs an entry here.
std::map<std::string, std::string> SoccerMaterials() {
    // The inner double braces make "colors" an object with the one key "_Color".
    auto lit = [](std::array<float, 4> c) {
        return json{{"shader", "Diffuse"}, {"colors", {{"_Color", c}}}}.dump(1);
    };
    // For see-through or unshaded surfaces, with an explicit place in the drawing queue. The aim
    // line and the trail share one material at 3100, after the net and the shadow at 3000.
    auto unlit = [](const char* shader, std::array<float, 4> c, int queue) {
        return json{{"shader", shader}, {"renderQueue", queue}, {"colors", {{"_Color", c}}}}.dump(1);
    };
    return {{"Materials/Grass.mat", lit({0.2f, 0.55f, 0.22f, 1})},
            {"Materials/Chalk.mat", lit({0.95f, 0.95f, 0.95f, 1})},
            {"Materials/Post.mat", lit({0.97f, 0.97f, 0.97f, 1})},
            {"Materials/Net.mat", unlit("UnlitTransparent", {0.95f, 0.95f, 1, 0.28f}, 3000)},
            {"Materials/Ball.mat", lit({1, 1, 1, 1})},
            {"Materials/Shadow.mat", unlit("UnlitTransparent", {0, 0, 0, 0.45f}, 3000)},
            {"Materials/Aim.mat", unlit("UnlitTransparent", {1, 1, 1, 1}, 3100)},
            {"Materials/Shirt.mat", lit({1, 0.5f, 0.1f, 1})},
            {"Materials/Shorts.mat", lit({0.12f, 0.14f, 0.2f, 1})},
            {"Materials/Skin.mat", lit({0.96f, 0.78f, 0.62f, 1})},
            {"Materials/Eye.mat", lit({0.05f, 0.05f, 0.05f, 1})},
            {"Materials/Glove.mat", lit({0.2f, 0.85f, 0.3f, 1})},
            {"Materials/Cap.mat", lit({0.1f, 0.35f, 0.85f, 1})},
            {"Materials/Gold.mat", lit({1, 0.8f, 0.15f, 1})},
            {"Materials/Jewel.mat", lit({0.85f, 0.1f, 0.2f, 1})},
            {"Materials/Scarf.mat", lit({0.9f, 0.15f, 0.15f, 1})}};
}

} // namespace soccer
