/*
 * Plays small clips through the animator and compares the pose with values worked out by hand. A
 * clip's keys are sampled, a controller read from JSON decides which states play and how they mix,
 * and the animation system writes the result to transforms and component properties once per
 * frame. Frames last a sixtieth of a second, so a step count gives a clip time directly. Because
 * the clips move along X at steady and different speeds, the X position alone tells which clips
 * play, how far they are and with what weight.
 */
#include "engine/scene/SceneFixture.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"

#include <gmock/gmock.h>

#include <map>

namespace korvel::testing {
namespace {

/// A clip that moves its root along X from 0 to `distance` over `seconds`.
std::shared_ptr<AnimationClip> Slide(std::string name, float distance, float seconds, bool loop = true) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->loop = loop;
    AnimationChannel channel;
    channel.target = ChannelTarget::Position;
    channel.times = {0, seconds};
    // Three numbers per key, x, y and z: the first key is the origin and the second lies at
    // `distance` on X.
    channel.values = {0, 0, 0, distance, 0, 0};
    clip->channels.push_back(channel);
    // Called once the channel is in place, since the clip's length comes from its keys; a 1 s
    // slide then reports a length of 1.
    clip->FitLength();
    return clip;
}

class Lamp final : public Component {
public:
    // Makes the fields known by name, which is how the glow clip's property channels reach
    // "Intensity" and "Tint.a".
    static void Describe(Properties<Lamp>& properties) {
        properties.Field("Intensity", &Lamp::Intensity);
        properties.Field("Tint", &Lamp::Tint);
    }
    float Intensity = 0;
    Color Tint;
};

class AnimatorTest : public SceneTest {
protected:
    // Types and the animation system have to be there before an animator is added and stepped. The
    // clips differ in speed: walk covers 10 units in a second, run 20, idle none, and wave goes 4
    // units back over 2 s without looping.
    void SetUp() override {
        RegisterAnimationTypes(engine.Types());
        engine.Types().Register<Lamp>("Lamp");
        engine.AddSystem<AnimationSystem>();
        clips["idle"] = Slide("idle", 0, 1);
        clips["walk"] = Slide("walk", 10, 1);
        clips["run"] = Slide("run", 20, 1);
        clips["wave"] = Slide("wave", -4, 2, false);
    }

    // Parses a controller and looks up its motions in `clips` by name, so a clip must be in the
    // map before the JSON that names it is parsed. On failure it records the error and returns
    // null.
    std::shared_ptr<AnimatorController> Controller(std::string_view json) {
        auto controller = AnimatorController::FromJson(json, "test.controller", [&](std::string_view name) {
            const auto found = clips.find(std::string(name));
            return found == clips.end() ? Result<std::shared_ptr<AnimationClip>>(Failure{"no such clip"})
                                        : Result<std::shared_ptr<AnimationClip>>(found->second);
        });
        EXPECT_TRUE(controller) << controller.Error();
        return controller ? *controller : nullptr;
    }

    // Nothing is posed yet when this returns; the first state is entered on the next step or
    // Update().
    Animator* Animated(std::shared_ptr<RuntimeAnimatorController> controller) {
        GameObject* object = scene.CreateObject("actor");
        auto* animator = object->AddComponent<Animator>();
        animator->Controller = std::move(controller);
        return animator;
    }

    float X(const Animator* animator) const { return animator->transform().LocalPosition().x; }

    std::map<std::string, std::shared_ptr<AnimationClip>> clips;
};

// Idle and walk are tied to Move: the way there is immediate, the way back a cross-fade of 0.5 s.
// Wave starts on the Jump trigger and leaves when its clip has run through once. No transition
// leads to blend, so tests enter it with Play().
constexpr std::string_view Locomotion = R"({
    "parameters": [{"name": "Move", "type": "Bool"}, {"name": "Jump", "type": "Trigger"},
                   {"name": "Speed", "type": "Float", "default": 0}],
    "layers": [{"name": "Base Layer", "defaultState": "idle", "states": [
        {"name": "idle", "motion": "idle", "transitions": [
            {"to": "walk", "conditions": [{"parameter": "Move", "mode": "If"}], "duration": 0},
            {"to": "wave", "conditions": [{"parameter": "Jump", "mode": "If"}], "duration": 0}]},
        {"name": "walk", "motion": "walk", "transitions": [
            {"to": "idle", "conditions": [{"parameter": "Move", "mode": "IfNot"}], "duration": 0.5}]},
        {"name": "wave", "motion": "wave", "transitions": [{"to": "idle", "exitTime": 1, "duration": 0}]},
        {"name": "blend", "blendTree": {"parameter": "Speed", "motions": [
            {"motion": "idle", "threshold": 0}, {"motion": "walk", "threshold": 1}, {"motion": "run", "threshold": 2}]}}
    ]}]})";

TEST(AnimationClipTest, SamplesStepLinearAndCubicKeys) {
    AnimationChannel channel;
    channel.target = ChannelTarget::Property;
    channel.times = {0, 1, 3};
    channel.values = {0, 10, 30};
    struct Case {
        KeyInterpolation interpolation;
        float time;
        float expected;
    };
    // The keys are unevenly spaced: time 2 is half way between the keys at 1 and 3, which gives
    // 20. A stepped key holds its value until the next one, so 2.9 still gives 10. Times outside
    // the keys take the nearest end's value.
    for (const Case& c : {Case{KeyInterpolation::Linear, 0.5f, 5}, Case{KeyInterpolation::Linear, 2, 20},
                          Case{KeyInterpolation::Step, 2.9f, 10}, Case{KeyInterpolation::Linear, -1, 0},
                          Case{KeyInterpolation::Linear, 9, 30}}) {
        channel.interpolation = c.interpolation;
        // No case expects -1, so a call that wrote nothing would fail.
        float out = -1;
        SampleChannel(channel, c.time, &out);
        EXPECT_FLOAT_EQ(out, c.expected) << c.time;
    }
    // Cubic keys: in-tangent, value, out-tangent. Flat tangents ease in and out.
    channel.interpolation = KeyInterpolation::Cubic;
    channel.times = {0, 1};
    channel.values = {0, 0, 0, 0, 10, 0};
    float out = 0;
    SampleChannel(channel, 0.5f, &out);
    EXPECT_FLOAT_EQ(out, 5);
    SampleChannel(channel, 0.25f, &out);
    // With flat tangents the curve is 3t² - 2t³. At 0.25 that is 0.1875 - 0.03125 = 0.15625, times
    // 10.
    EXPECT_NEAR(out, 1.5625f, 1e-5f);
    // Rotations interpolate on the sphere.
    AnimationChannel turn;
    turn.target = ChannelTarget::Rotation;
    turn.times = {0, 1};
    const Quaternion end = AngleAxis(90, {0, 1, 0});
    // Channel values hold a rotation as x, y, z, w, while the Quaternion constructor takes w
    // first; hence the changed order when the result is read below.
    turn.values = {0, 0, 0, 1, end.x, end.y, end.z, end.w};
    float q[4];
    SampleChannel(turn, 0.5f, q);
    EXPECT_NEAR(Angle(Quaternion(q[3], q[0], q[1], q[2]), AngleAxis(45, {0, 1, 0})), 0, 0.01f);

    // Two position keys need six numbers and only three are given, so parsing fails, with the
    // source name in the message.
    auto parsed =
        AnimationClip::FromJson(R"({"name": "bad", "channels": [{"target": "position", "times": [0, 1],
        "values": [1, 2, 3]}]})",
                                "bad.json");
    ASSERT_FALSE(parsed);
    EXPECT_THAT(parsed.Error(), ::testing::HasSubstr("bad.json"));
}

TEST_F(AnimatorTest, ClipMovesTransformAtKnownTimesAndLoops) {
    Animator* animator = Animated(Controller(Locomotion));
    animator->SetBool("Move", true); // else walking turns back to idle
    animator->Play("walk");
    Step(15); // a quarter of the 1 s clip
    EXPECT_NEAR(X(animator), 2.5f, 1e-3f);
    AnimatorStateInfo info = animator->CurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("walk"));
    EXPECT_TRUE(info.IsName("Base Layer.walk"));
    EXPECT_NEAR(info.normalizedTime, 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(info.length, 1);
    EXPECT_TRUE(info.loop);
    // 15 and 60 frames make 1.25 s of a 1 s clip. The pose repeats after each loop, so X is 2.5
    // once more.
    Step(60);
    EXPECT_NEAR(animator->CurrentStateInfo(0).normalizedTime, 1.25f, 1e-3f) << "normalized time counts loops";
    EXPECT_NEAR(X(animator), 2.5f, 1e-3f);

    // Speed scales time; Play with a time jumps there.
    animator->Speed = 2;
    animator->Play("walk", 0, 0.5f);
    // Six frames at double speed add 0.2 to the starting 0.5, and 0.7 of 10 units is 7.
    Step(6);
    EXPECT_NEAR(animator->CurrentStateInfo(0).normalizedTime, 0.7f, 1e-3f);
    EXPECT_NEAR(X(animator), 7, 1e-2f);
}

TEST_F(AnimatorTest, TransitionsFollowParametersTriggersAndExitTimes) {
    Animator* animator = Animated(Controller(Locomotion));
    // The first frame enters the layer's default state.
    Step();
    EXPECT_TRUE(animator->CurrentStateInfo(0).IsName("idle"));
    animator->SetBool("Move", true);
    EXPECT_TRUE(animator->GetBool("Move"));
    Step();
    EXPECT_TRUE(animator->CurrentStateInfo(0).IsName("walk"));
    Step(29);
    // Back to idle over 0.5 s: half way the pose is half of each.
    animator->SetBool("Move", false);
    // This frame only begins the cross-fade; its time counts from the next one, which is why the
    // check below divides 14 frames, not 15, by 30.
    Step();
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->NextStateInfo(0).IsName("idle"));
    Step(14);
    // During the fade the state being left is still the current one, and its time runs on. The
    // whole loops are taken off to find walk's X; idle adds 0, so X is that value times walk's
    // remaining weight.
    const float walkTime = animator->CurrentStateInfo(0).normalizedTime;
    const float walkX = 10 * (walkTime - std::floor(walkTime));
    EXPECT_NEAR(X(animator), walkX * (1 - 14.0f / 30), 1e-3f) << "14 of the 30 frames of the cross-fade";
    // 14 and 20 frames are more than the 30 of the fade, so it is over.
    Step(20);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->CurrentStateInfo(0).IsName("idle"));

    // A trigger fires once; the one-shot state leaves by its exit time.
    animator->SetTrigger("Jump");
    Step();
    EXPECT_TRUE(animator->CurrentStateInfo(0).IsName("wave"));
    // A trigger can be read like a bool, and the transition that took it has set it back to false.
    EXPECT_FALSE(animator->GetBool("Jump")) << "used up";
    EXPECT_FALSE(animator->CurrentStateInfo(0).loop);
    // Wave lasts 2 s, or 120 frames. After 100 it still plays, and the 30 that follow carry it
    // past the exit time.
    Step(100);
    EXPECT_TRUE(animator->CurrentStateInfo(0).IsName("wave")) << "before its exit time";
    Step(30);
    EXPECT_TRUE(animator->CurrentStateInfo(0).IsName("idle"));
}

TEST_F(AnimatorTest, BlendTreeWeighsNeighbouringMotions) {
    Animator* animator = Animated(Controller(Locomotion));
    animator->Play("blend");
    struct Case {
        float speed;
        float walk, run;
    };
    // The thresholds are 0, 1 and 2, and a speed is shared between the two around it: 1.5 gives
    // walk and run half each. Beyond either end the outermost motion gets all the weight, so 5 is
    // pure run and -1 pure idle.
    for (const Case& c : {Case{0.25f, 0.25f, 0}, Case{1.5f, 0.5f, 0.5f}, Case{5, 0, 1}, Case{-1, 0, 0}}) {
        animator->SetFloat("Speed", c.speed);
        animator->Play("blend", 0, 0.5f);
        // Poses the object without letting time pass, so the clip stays at exactly 0.5.
        animator->Update(0);
        // A clip that is not reported reads as 0 from the map, so no case depends on whether clips
        // without weight are listed.
        std::map<std::string, float> weights;
        for (const AnimatorClipInfo& info : animator->CurrentClipInfo(0)) {
            weights[info.clip->name] = info.weight;
        }
        EXPECT_NEAR(weights["walk"], c.walk, 1e-5f) << c.speed;
        EXPECT_NEAR(weights["run"], c.run, 1e-5f) << c.speed;
        EXPECT_NEAR(X(animator), 0.5f * (10 * c.walk + 20 * c.run), 1e-3f) << c.speed;
    }
}

TEST_F(AnimatorTest, OverrideControllerSwapsClipsAndKeepsTheState) {
    auto base = Controller(Locomotion);
    Animator* animator = Animated(base);
    animator->SetBool("Move", true);
    animator->Play("walk", 0, 0.25f);
    Step();
    auto swapped = std::make_shared<AnimatorOverrideController>(base);
    // The override is keyed by the name of the base controller's clip, not by the state, though
    // both are "walk" here.
    swapped->Override("walk", Slide("crawl", 1, 1));
    animator->Controller = swapped;
    Step();
    EXPECT_TRUE(animator->CurrentStateInfo(0).IsName("walk"));
    // Crawl covers 1 unit in 1 s, so X equals the state's time: 0.25 plus one frame before the
    // swap and one after. A restarted state would give only 1 / 60.
    EXPECT_NEAR(X(animator), 0.25f + 2.0f / 60, 1e-3f) << "the crawl clip plays in the walk state";
    std::vector<std::string> names;
    for (const auto& clip : swapped->AnimationClips()) {
        names.push_back(clip->name);
    }
    // Idle is used by a state and by the blend tree but listed once, and crawl stands in walk's
    // place.
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("idle", "crawl", "wave", "run"));

    // The original controller back: the walk clip again.
    animator->Controller = base;
    Step();
    // Walk goes on at 0.25 and three frames, or 0.3, which puts X near 3; crawl would leave it
    // near 0.3.
    EXPECT_GT(X(animator), 2.5f);
}

TEST_F(AnimatorTest, LayersPropertiesAndDisabling) {
    auto controller = Controller(R"({"layers": [
        {"name": "Base Layer", "states": [{"name": "walk", "motion": "walk"}]},
        {"name": "Upper", "weight": 0.5, "states": [{"name": "run", "motion": "run"}]}]})");
    auto glow = std::make_shared<AnimationClip>();
    glow->name = "glow";
    AnimationChannel intensity;
    // The path leads from the animator's object to a child of that name, so the Lamp is looked for
    // on "bulb" and not on the actor.
    intensity.path = "bulb";
    intensity.target = ChannelTarget::Property;
    intensity.component = "Lamp";
    intensity.property = "Intensity";
    intensity.times = {0, 1};
    intensity.values = {0, 8};
    // A copy with the same path, component and key times; only the property and values change.
    // "Tint.a" reaches a single member of the colour.
    AnimationChannel alpha = intensity;
    alpha.property = "Tint.a";
    alpha.values = {1, 0};
    glow->channels = {intensity, alpha};
    glow->FitLength();
    clips["glow"] = glow;
    auto lamp = Controller(R"({"layers": [{"states": [{"name": "on", "motion": "glow"}]}]})");

    Animator* animator = Animated(controller);
    Step(6);
    // After 0.1 s walk is at 1 and run at 2. The upper layer at weight 0.5 leaves half of the
    // base: 0.5 + 1 = 1.5.
    EXPECT_NEAR(X(animator), 0.5f * (1 + 2), 1e-3f) << "half of the upper layer over the base";
    // At full weight the upper layer hides the base altogether, so X is run's alone: 20 units
    // times 7 frames of 60.
    animator->SetLayerWeight(1, 1);
    Step();
    EXPECT_NEAR(X(animator), 20 * 7.0f / 60, 1e-3f);

    // The child exists before the controller that addresses it is set.
    GameObject* bulb = scene.CreateObject("bulb", &animator->transform());
    Lamp* light = bulb->AddComponent<Lamp>();
    animator->Controller = lamp;
    Step(30);
    // 30 frames are half of the 1 s clip: half way from 0 to 8 and from 1 to 0.
    EXPECT_NEAR(light->Intensity, 4, 1e-3f);
    EXPECT_NEAR(light->Tint.a, 0.5f, 1e-3f);

    // Without KeepStateOnDisable the state starts over; with it, it goes on.
    animator->gameObject().SetActive(false);
    animator->gameObject().SetActive(true);
    Step();
    EXPECT_NEAR(animator->CurrentStateInfo(0).normalizedTime, 1.0f / 60, 1e-4f);
    animator->KeepStateOnDisable = true;
    // One frame has been played since the restart, so these 29 bring the state to 30. The 10
    // frames while the object is off do not count, and the one after it is on again makes 31.
    Step(29);
    animator->gameObject().SetActive(false);
    Step(10);
    animator->gameObject().SetActive(true);
    Step();
    EXPECT_NEAR(animator->CurrentStateInfo(0).normalizedTime, 31.0f / 60, 1e-4f);
}

TEST_F(AnimatorTest, BrokenControllersFailWithAReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each entry has one fault, paired with a part of the message it must cause. The first gives
    // its transition an exit time so that only the unknown target is wrong; the fourth has a known
    // target but neither conditions nor an exit time.
    const Case cases[] = {
        {R"({"layers": [{"states": [{"name": "a", "transitions": [{"to": "b", "exitTime": 1}]}]}]})",
         "unknown state \"b\""},
        {R"({"layers": [{"states": [{"name": "a", "motion": "missing"}]}]})", "motion \"missing\""},
        {R"({"parameters": [{"name": "p", "type": "Colour"}], "layers": []})", "unknown type"},
        {R"({"layers": [{"states": [{"name": "a", "transitions": [{"to": "a"}]}]}]})", "needs conditions"},
        {R"({"layers": [{"states": "none"}]})", "must be an array"},
        {R"([1, 2])", "not a JSON object"},
    };
    for (const Case& c : cases) {
        // This lookup refuses every name, which is what makes the entry with a motion fail; the
        // others name no motion.
        auto parsed = AnimatorController::FromJson(c.json, "broken.json", [](std::string_view) {
            return Result<std::shared_ptr<AnimationClip>>(Failure{"no clips here"});
        });
        ASSERT_FALSE(parsed) << c.json;
        // Both the source name and the reason have to be in the message, so that a reader can tell
        // which controller failed and why.
        EXPECT_THAT(parsed.Error(), ::testing::HasSubstr("broken.json")) << c.json;
        EXPECT_THAT(parsed.Error(), ::testing::HasSubstr(c.reason)) << c.json;
    }
}

} // namespace
} // namespace korvel::testing
