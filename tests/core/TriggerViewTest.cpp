/*
 * Checks which texture a trigger's placeholder shows and at what scale. The fixture puts the view
 * on an object with a renderer and runs one frame; the tests then call the view directly and read
 * the result from the renderer's material, without further frames.
 */
#include "core/tracking/TriggerView.h"

#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace Korvel::testing {
namespace {

using korvel::Vector3;

class TriggerViewTest : public ::testing::Test {
public:
    TriggerViewTest() {
        korvel::GameObject* object = engine.GetScene().CreateObject("Placeholder");
        renderer = object->AddComponent<korvel::MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<korvel::Material>("Unlit"));
        view = object->AddComponent<TriggerView>();
        view->PREPARING_CONTENT_TEXTURE = std::make_shared<korvel::Texture2D>(4, 4);
        view->INVALID_TARGET_TEXTURE = std::make_shared<korvel::Texture2D>(4, 4);
        view->CLOUDMARK = std::make_shared<korvel::Texture2D>(4, 4);
        // A scale other than 1, so that the later check for unit scale proves that the view resets
        // it.
        object->transform().SetLocalScale({3, 3, 3});
        engine.Frame(1.0f / 60);
    }
    std::shared_ptr<korvel::Texture> Shown() const { return renderer->GetMaterial()->MainTexture(); }

    korvel::Engine engine;
    korvel::MeshRenderer* renderer = nullptr;
    TriggerView* view = nullptr;
};

TEST_F(TriggerViewTest, HiddenUntilToldThenShowsWhatIsGoingOnAtUnitScale) {
    EXPECT_FALSE(renderer->Enabled());
    // An empty address cannot be loaded, so the view turns visible with the invalid-target
    // texture.
    view->LoadTexture("");
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_EQ(Shown(), view->INVALID_TARGET_TEXTURE);
    EXPECT_EQ(view->transform().LocalScale(), Vector3(1));
    // No frame runs after this call, so what shows is the texture for the time of loading.
    view->LoadTexture("https://example.invalid/poster.jpg");
    EXPECT_EQ(Shown(), view->PREPARING_CONTENT_TEXTURE);
    view->SetAsCloudmark();
    EXPECT_EQ(Shown(), view->CLOUDMARK);
}

TEST_F(TriggerViewTest, APictureFitsItsLongerSideToOneUnit) {
    // Each side is divided by the longer one: 200 by 100 gives 1 and 0.5, and depth stays 1.
    const struct {
        int width, height;
        Vector3 scale;
    } cases[] = {{200, 100, {1, 0.5f, 1}}, {100, 200, {0.5f, 1, 1}}, {64, 64, {1, 1, 1}}};
    for (const auto& picture : cases) {
        auto texture = std::make_shared<korvel::Texture2D>(picture.width, picture.height);
        view->setTexture(texture);
        EXPECT_EQ(view->transform().LocalScale(), picture.scale) << picture.width << "x" << picture.height;
        EXPECT_EQ(Shown(), texture);
    }
}

} // namespace
} // namespace Korvel::testing
