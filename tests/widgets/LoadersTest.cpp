/*
 * Checks the loading ring's arithmetic and the static bookkeeping of the fullscreen and processing
 * loaders. The ring test works on one instance, while the other two go through UILoaderAnimation's
 * static calls, which find the menu stub in the scene and keep counts of their own. Those counts
 * outlive a scene, so both tests bring them back to zero.
 */
#include "engine/gui/graphics/UiImage.h"
#include "widgets/LoaderAnimation.h"
#include "widgets/UILoaderAnimation.h"
#include "widgets/WidgetFixture.h"

#include <gtest/gtest.h>

namespace Korvel::testing {
namespace {

using LoadersTest = WidgetTest;

TEST_F(LoadersTest, TheRingFillsByElementsLoadedAndTheProgressOfTheOneLoading) {
    auto made = korvel::Resources::Instantiate("Generic/LoaderAnimation");
    ASSERT_TRUE(made) << made.Error();
    auto* loader = (*made)->GetComponent<LoaderAnimation>();
    ASSERT_NE(loader, nullptr);
    EXPECT_FLOAT_EQ(loader->Fill(), 0);
    loader->UpdateProgress(0.5f);
    EXPECT_FLOAT_EQ(loader->Fill(), 0) << "nothing to load yet: the ring stays empty";

    // One of two elements is loaded and the other is half done: (1 + 0.5) / 2 = 0.75.
    loader->IncreaseTotalLoadableElements();
    loader->IncreaseTotalLoadableElements();
    loader->LoadedElement();
    loader->UpdateProgress(0.5f);
    EXPECT_FLOAT_EQ(loader->Fill(), 0.75f);
    // A larger total makes the ring shrink: (1 + 0.5) / 3 = 0.5.
    loader->IncreaseTotalLoadableElements();
    loader->UpdateProgress(0.5f);
    EXPECT_FLOAT_EQ(loader->Fill(), 0.5f) << "a third and half a third";
    // Back to a total of two with both loaded, which fills the ring.
    loader->DecreaseTotalLoadableElements();
    loader->LoadedElement();
    EXPECT_FLOAT_EQ(loader->Fill(), 1);

    // A loader without a "Progress" image counts but shows nothing.
    auto* bare = scene.CreateObject("Bare")->AddComponent<LoaderAnimation>();
    bare->IncreaseTotalLoadableElements();
    bare->UpdateProgress(0.5f);
    EXPECT_FLOAT_EQ(bare->Fill(), 0);

    loader->Remove();
    Step();
    EXPECT_EQ(scene.Find("LoaderAnimation"), nullptr);
}

TEST_F(LoadersTest, FullscreenLoadersAreRemovedOldestFirst) {
    MenuLayersStub* menu = AddMenu();
    UILoaderAnimation::CreateFullscreenLoader();
    UILoaderAnimation::CreateFullscreenLoader();
    // Lists the menu's loaders in child order, so the oldest comes first. Those already marked as
    // destroyed are left out, as they may still hang under the menu.
    auto loaders = [&] {
        std::vector<korvel::GameObject*> found;
        for (korvel::Transform* child : menu->transform().Children()) {
            if (child->gameObject().Name() == "FullscreenLoadingAnimation" &&
                !child->gameObject().IsDestroyed()) {
                found.push_back(&child->gameObject());
            }
        }
        return found;
    };
    const auto both = loaders();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0]->GetComponent<korvel::RectTransform>()->Size(),
              menu->GetComponent<korvel::RectTransform>()->Size());
    UILoaderAnimation::RemoveFullscreenLoader();
    Step();
    ASSERT_EQ(loaders().size(), 1u);
    EXPECT_EQ(loaders()[0], both[1]) << "the newer one stays";

    // A loader destroyed elsewhere, or made without a menu, still takes one removal.
    scene.Destroy(both[1]);
    // With the menu switched off the new loader has no place to go, yet it is counted: one
    // destroyed elsewhere and one without a menu make 2.
    menu->gameObject().SetActive(false);
    UILoaderAnimation::CreateFullscreenLoader();
    EXPECT_EQ(UILoaderAnimation::FullscreenLoaderCount(), 2);
    UILoaderAnimation::RemoveFullscreenLoader();
    UILoaderAnimation::RemoveFullscreenLoader();
    // One removal more than there are loaders; the count has to stop at 0 and not go negative.
    UILoaderAnimation::RemoveFullscreenLoader();
    EXPECT_EQ(UILoaderAnimation::FullscreenLoaderCount(), 0);
}

TEST_F(LoadersTest, ProcessingLoadersGoInTheScannersCorner) {
    MenuLayersStub* menu = AddMenu();
    UILoaderAnimation::CreateProcessingLoader();
    // The scanner object starts without children, so child 0 must be the loader just made.
    korvel::Transform* first = menu->scanner->GetChild(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().Name(), "ProcessingLoadingAnimation");
    EXPECT_EQ(first->gameObject().GetComponent<korvel::RectTransform>()->AnchoredPosition(),
              (korvel::Vector2{-75, -75}));
    UILoaderAnimation::RemoveProcessingLoader();
    EXPECT_EQ(UILoaderAnimation::ProcessingLoaderCount(), 0);
}

} // namespace
} // namespace Korvel::testing
