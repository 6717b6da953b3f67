#include "base/Log.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/assets/GltfModel.h"
#include "engine/assets/ScenePackage.h"
#include "engine/audio/AudioTypes.h"
#include "engine/gui/GuiFixture.h"
#include "engine/gui/graphics/Label.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Template.h"
#include "games/farm/FarmTypes.h"
#include "games/soccer/SoccerTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace korvel::testing {
namespace {

struct PackageOnPhone {
    const char* package;
    Vector2Int screen;
};

/// Every label of a game package as the build makes it, on a small and a tall phone: its box is
/// as tall as its text. A label shows no line that does not fit its box, so a box lower than its
/// font's line hides the text altogether, and the dump still lists it as shown.
class PackageLabelsTest : public GuiTest, public ::testing::WithParamInterface<PackageOnPhone> {
public:
    PackageLabelsTest() : GuiTest(GetParam().screen) {
        Log::SetEcho(false);
        TypeRegistry& types = engine.Types();
        RegisterPhysicsTypes(types);
        RegisterAnimationTypes(types);
        RegisterAssetTypes(types);
        RegisterAudioTypes(types);
        Korvel::Farm::RegisterFarmTypes(types);
        PlunSoccer::RegisterSoccerTypes(types);
        engine.AddSystem<PhysicsSystem>();
        engine.AddSystem<AnimationSystem>();
    }
    ~PackageLabelsTest() override { Log::SetEcho(true); }
};

TEST_P(PackageLabelsTest, EveryTextFitsItsBox) {
    auto contents = ScenePackage::Read(std::string(KORVEL_SAMPLE_PACKAGES) + "/" + GetParam().package);
    ASSERT_TRUE(contents) << contents.Error();
    auto opened = ScenePackage::Open(std::move(*contents), engine.Types());
    ASSERT_TRUE(opened) << opened.Error();
    int labels = 0;
    for (const auto& made : (*opened)->Templates()) {
        auto copy = scene.Instantiate(*made);
        ASSERT_TRUE(copy) << copy.Error();
        Step(2);
        for (korvel::Label* label : (*copy)->GetComponentsInChildren<korvel::Label>(true)) {
            // Texts that arrive later (counts, names) are as tall as a probe with an ascender and
            // a descender.
            if (label->GetText().empty()) {
                label->SetText("Åg");
            }
            const std::string shown = label->ShownText();
            const std::string where =
                std::string(GetParam().package) + ": " + label->gameObject().Name() + " \"" + shown + "\"";
            const TextLayoutResult& layout = label->Layout();
            ASSERT_FALSE(layout.lines.empty()) << where << " shows nothing";
            EXPECT_GE(layout.lines.back().end, shown.find_last_not_of(' ') + 1)
                << where << " is cut off: its box is lower than its lines";
            ++labels;
        }
        scene.DestroyImmediate(*copy);
        Step();
    }
    EXPECT_GT(labels, 0) << "the package has no labels to check";
}

INSTANTIATE_TEST_SUITE_P(Games, PackageLabelsTest,
                         ::testing::Values(PackageOnPhone{"farm-android.zip", {540, 960}},
                                           PackageOnPhone{"farm-android.zip", {1080, 2340}},
                                           PackageOnPhone{"tasks-android.zip", {540, 960}},
                                           PackageOnPhone{"soccer-android.zip", {540, 960}},
                                           PackageOnPhone{"soccer-android.zip", {1080, 2340}}),
                         [](const ::testing::TestParamInfo<PackageOnPhone>& info) {
                             std::string name = info.param.package;
                             name = name.substr(0, name.find('-'));
                             return name + "_" + std::to_string(info.param.screen.y);
                         });

} // namespace
} // namespace korvel::testing
