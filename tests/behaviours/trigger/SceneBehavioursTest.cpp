/*
 * Checks two behaviours that change things outside themselves: light settings, which act on the
 * shared scene lighting, and touch gestures, which rewrite the gestures of the content parent.
 * Both are set up through their fields and take effect on Init.
 */
#include "behaviours/BehavioursFixture.h"

#include "behaviours/trigger/SceneBehaviours.h"
#include "core/lighting/SceneLighting.h"
#include "engine/render/components/Light.h"

namespace Korvel::testing {
namespace {

using namespace Behaviours::Trigger;

class SceneBehavioursTest : public BehavioursTest {
public:
    SceneBehavioursTest() {
        korvel::GameObject* object = scene.CreateObject("Lighting");
        // The light is already a child when SceneLighting is added, and a frame runs afterwards,
        // so that DirectionalLight has something to return when a test begins.
        scene.CreateObject("Light", &object->transform())->AddComponent<korvel::Light>();
        lighting = object->AddComponent<SceneLighting>();
        Step();
    }
    // Needs a directional light; the light test asserts that there is one before calling this.
    float Intensity() const { return lighting->DirectionalLight()->Intensity; }

    SceneLighting* lighting = nullptr;
};

TEST_F(SceneBehavioursTest, TheLastLightSettingsHoldUntilTheLastGoes) {
    ASSERT_TRUE(lighting->DirectionalLight());
    auto* dark = parentObject->AddComponent<LightSettings>();
    dark->Init();
    EXPECT_FLOAT_EQ(Intensity(), 0) << "no arguments: dark, with the light on";
    EXPECT_TRUE(lighting->DirectionalLight()->Enabled());

    korvel::GameObject* other = scene.CreateObject("other parent");
    other->AddComponent<ContentParent>();
    auto* dim = other->AddComponent<LightSettings>();
    dim->Intensity = 0.4f;
    dim->DisableLight = true;
    dim->Init();
    EXPECT_FLOAT_EQ(Intensity(), 0.4f);
    EXPECT_FALSE(lighting->DirectionalLight()->Enabled());

    // The older settings go first. Resetting on each removal would give 1 here instead of 0.4.
    scene.Destroy(parentObject);
    Step(2);
    EXPECT_FLOAT_EQ(Intensity(), 0.4f) << "the other's settings stay";
    scene.Destroy(other);
    Step(2);
    EXPECT_FLOAT_EQ(Intensity(), 1) << "reset with the last one";
    EXPECT_TRUE(lighting->DirectionalLight()->Enabled());
}

TEST_F(SceneBehavioursTest, TouchGesturesGiveTheContentOnlyTheGesturesNamed) {
    // Both start out set, so that None afterwards proves they were cleared and not merely left
    // alone.
    parent->PositionGesture = PositionMode::Drag;
    parent->ScaleGesture = ScaleMode::Pinch;
    auto* gestures = parentObject->AddComponent<TouchGestures>();
    gestures->Rotation = RotationMode::Twist;
    gestures->Init();
    EXPECT_EQ(parent->PositionGesture, PositionMode::None);
    EXPECT_EQ(parent->RotationGesture, RotationMode::Twist);
    EXPECT_EQ(parent->ScaleGesture, ScaleMode::None);
}

} // namespace
} // namespace Korvel::testing
