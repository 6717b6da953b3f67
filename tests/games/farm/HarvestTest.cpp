/*
 * Follows one crop through being ripe, cut and grown again, in a farm built from a JSON template.
 * The fixture instantiates the template, places the crop's record in the inventory and counts the
 * deliveries announced by the item creator. Tests tap the crop with ToggleEnabled, let time pass
 * with Step and look at which model is shown and what the inventory owns.
 */
#include "games/farm/FarmTypes.h"
#include "games/farm/PlunLandMain.h"
#include "games/farm/items/PlunLandHarvest.h"
#include "games/farm/items/PlunLandItemComponent.h"
#include "games/farm/items/PlunLandItemCreator.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "platform/TemporaryFolder.h"
#include "platform/phone/Application.h"

#include <gtest/gtest.h>

namespace Korvel::Farm {
namespace {

/// A farm root with a hay bale template and a ripe crop that gives it.
const char* const FarmWithCrop = R"({"name": "farm",
  "components": [{"type": "PlunLandMain", "ItemPrefabContainer": "Templates"}],
  "children": [
    {"name": "Templates", "active": false, "children": [
      {"name": "haybale", "components": [{"type": "PlunLandItemComponent", "Data": {"ID": "haybale"}}]}]},
    {"name": "crop",
     "components": [
       {"type": "PlunLandItemComponent", "Data": {"ID": "crops"}},
       {"type": "PlunLandHarvest", "State0Model": "crop/Young", "State1Model": "crop/Growing",
        "State2Model": "crop/Ripe", "ProductItemId": "haybale", "MinutesToGrow": 1},
       {"type": "PlunLandItemCreator", "ItemHolder": "crop/Holder", "ItemHangTime": 0.1}],
     "children": [{"name": "Young"}, {"name": "Growing", "active": false}, {"name": "Ripe", "active": false},
                  {"name": "Holder"}]}]})";

class HarvestTest : public ::testing::Test {
public:
    HarvestTest() {
        korvel::Log::SetEcho(false);
        korvel::Clock::Install(clock);
        korvel::Application::State().persistentDataPath = folder.path;
        // The template names its components by type, so the types have to be registered before it
        // is instantiated.
        korvel::RegisterPhysicsTypes(engine.Types());
        RegisterFarmTypes(engine.Types());
        auto parsed = korvel::Template::Parse(FarmWithCrop, "farm");
        // Expectations, not assertions, because GoogleTest's fatal assertions return from the
        // function and cannot be used in a constructor.
        EXPECT_TRUE(parsed) << parsed.Error();
        auto made = engine.GetScene().Instantiate(**parsed);
        EXPECT_TRUE(made) << made.Error();
        farm = *made;
        korvel::GameObject& cropObject = farm->transform().Find("crop")->gameObject();
        crop = cropObject.GetComponent<PlunLandHarvest>();
        // It stands on the farm: its record is the placed one.
        farm->GetComponent<PlunLandMain>()->GetInventory().PlaceItem(
            cropObject.GetComponent<PlunLandItemComponent>()->Data);
        PlunLandItemCreator::ItemsCreated().Subscribe([this](const std::vector<ItemPtr>&) { ++deliveries; });
    }
    ~HarvestTest() override { korvel::Log::SetEcho(true); }

    // Moves the clock and the engine by the same 1/60 s, so that times read from the clock and
    // delays counted in frames stay together. Only whole frames are run: Step(0.5f) makes 30, and
    // any fraction of a frame is dropped.
    void Step(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            clock->Advance(1.0 / 60);
            engine.Frame(1.0f / 60);
        }
    }
    bool Shown(const char* look) const {
        // The looks are children of the crop, found by path from the farm, so the name must be one
        // of those in the template.
        return farm->transform().Find(std::string("crop/") + look)->gameObject().ActiveSelf();
    }

    korvel::Engine engine;
    korvel::TemporaryFolder folder;
    std::shared_ptr<korvel::ManualClock> clock = std::make_shared<korvel::ManualClock>();
    korvel::GameObject* farm = nullptr;
    PlunLandHarvest* crop = nullptr;
    int deliveries = 0;
};

TEST_F(HarvestTest, ARipeCropGivesOneProductHoweverOftenItIsTappedAndGrowsAgain) {
    Step(0.1f);
    ASSERT_TRUE(Shown("Ripe")) << "an item made a week ago is ripe";
    EXPECT_FALSE(Shown("Young"));
    crop->ToggleEnabled();
    // Half a second is short enough that the first harvest is still under way at the next tap. The
    // three seconds after that tap leave room for a second delivery to show itself, if there were
    // one.
    Step(0.5f);
    crop->ToggleEnabled();
    Step(3);
    EXPECT_EQ(deliveries, 1) << "the second tap waits for the first delivery";
    auto& owned = farm->GetComponent<PlunLandMain>()->GetInventory().OwnedItems;
    // The product arrives as an owned item, not a placed one, and the count is checked before the
    // first entry is read.
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned[0]->ID, "haybale");
    // The delivery came before the cut looks were hidden: the young look stays.
    EXPECT_TRUE(Shown("Young"));
    EXPECT_FALSE(Shown("Ripe"));
    crop->ToggleEnabled();
    Step(3);
    EXPECT_EQ(deliveries, 1) << "a young crop gives nothing";
    // MinutesToGrow is 1 and applies to each stage: over a minute after the harvest the crop is
    // growing, and over two minutes after it, ripe. The seconds already stepped carry both checks
    // past the exact minute.
    Step(60);
    EXPECT_TRUE(Shown("Growing")) << "a minute later it grows";
    Step(60);
    EXPECT_TRUE(Shown("Ripe"));
}

} // namespace
} // namespace Korvel::Farm
