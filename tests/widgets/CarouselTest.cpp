#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/UiImage.h"
#include "widgets/UICarousel.h"
#include "widgets/WidgetFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Korvel::testing {
namespace {

/// A strip over the whole 540 x 960 screen (canvas units are pixels here) with three items 100
/// wide and 20 apart.
class CarouselTest : public WidgetTest {
public:
    UICarousel* strip = nullptr;
    std::vector<korvel::GameObject*> items;
    std::vector<int> told;

    void Make(bool endless) {
        korvel::GameObject* holder = Layer("Strip");
        holder->AddComponent<korvel::UiImage>()->Color = {0, 0, 0, 0};
        strip = holder->AddComponent<UICarousel>();
        strip->EndlessMode = endless;
        strip->itemWidth = 100;
        strip->ItemChanged = [this](int index) { told.push_back(index); };
        for (const char* name : {"A", "B", "C"}) {
            korvel::GameObject* item = Box(name, {0, 0}, {100, 100});
            items.push_back(item);
            strip->AddObjectToCarousel(item->transform());
        }
        Step();
    }
    /// A horizontal swipe through the middle of the screen, then time to glide.
    void SwipeBy(float pixels) {
        Swipe({270, 480}, {270 + pixels, 480}, 6);
        Step(90);
    }
    float X(int item) const {
        return items[item]->GetComponent<korvel::RectTransform>()->AnchoredPosition().x;
    }
};

TEST_F(CarouselTest, ReleasesChangeTheItemOnlyPastTwentyFivePixels) {
    Make(false);
    struct Case {
        float swipe;
        int index;
    };
    // Each from where the one before left it: short swipes glide back, longer ones move one item,
    // and swipes past either end glide back without a notice.
    for (const Case& c :
         std::vector<Case>{{-25, 0}, {25, 0}, {-25.5f, 1}, {-200, 2}, {-200, 2}, {60, 1}, {60, 0}, {60, 0}}) {
        SwipeBy(c.swipe);
        EXPECT_EQ(strip->CurrentIndex(), c.index) << "after a swipe of " << c.swipe;
        EXPECT_FALSE(strip->Moving());
        EXPECT_NEAR(strip->CurrentPosition(), -120.0f * static_cast<float>(c.index), 0.1f);
    }
    EXPECT_EQ(told, (std::vector<int>{1, 2, 1, 0}));
}

TEST_F(CarouselTest, JumpsTellTheIndexEvenWhenItStays) {
    Make(false);
    strip->SetCarouselIndex(2);
    strip->SetCarouselIndex(2);
    EXPECT_EQ(told, (std::vector<int>{2, 2}));
    EXPECT_FLOAT_EQ(strip->CurrentPosition(), -240);
    // The second item of the list sits in the centre; the first peeks in from the left.
    EXPECT_FLOAT_EQ(X(2), 120 * 1 - 240);
    strip->ClearCarousel();
    Step();
    EXPECT_EQ(strip->Count(), 0u);
    EXPECT_EQ(strip->CurrentIndex(), 0);
    EXPECT_FLOAT_EQ(strip->CurrentPosition(), -240) << "a clear leaves the offsets";
}

TEST_F(CarouselTest, EndlessStripComesRoundAfterThreeSwipes) {
    Make(true);
    const float centreOfB = X(1);
    SwipeBy(-80);
    EXPECT_NEAR(X(2), centreOfB, 0.1f) << "C came in from the right";
    SwipeBy(-80);
    SwipeBy(-80);
    // Each glide stops within 0.1 of its target.
    EXPECT_NEAR(X(1), centreOfB, 0.3f) << "B is back in the centre";
    EXPECT_TRUE(told.empty());
}

} // namespace
} // namespace Korvel::testing
