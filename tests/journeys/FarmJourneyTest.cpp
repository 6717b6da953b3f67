#include "Journey.h"

#include "games/farm/save/PlunLandStorage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

namespace korvel::testing {
namespace {

using Point = std::pair<int, int>;

/// The active objects of the farm's placement, with their kind (name) and screen point.
std::vector<std::pair<std::string, Point>> FarmItems(const Json& objects) {
    std::vector<std::pair<std::string, Point>> items;
    for (const Json& object : objects) {
        const std::string path = object.value("path", "");
        const auto placement = path.find("/Placement/");
        if (!object.value("active", false) || placement == std::string::npos ||
            path.find('/', placement + 11) != std::string::npos || !object["screen"].is_array()) {
            continue;
        }
        items.emplace_back(object.value("name", ""),
                           Point{static_cast<int>(object["screen"][0].get<double>()),
                                 static_cast<int>(object["screen"][1].get<double>())});
    }
    return items;
}

int Count(const std::vector<std::pair<std::string, Point>>& items, const std::string& kind) {
    int count = 0;
    for (const auto& [name, at] : items) {
        count += name == kind;
    }
    return count;
}

/// The screen point of the nearest (lowest on the screen) item of `kind`, or the farthest.
std::optional<Point> Nearest(const std::vector<std::pair<std::string, Point>>& items, const std::string& kind,
                             bool farthest = false) {
    std::optional<Point> found;
    for (const auto& [name, at] : items) {
        if (name == kind && (!found || (farthest ? at.second < found->second : at.second > found->second))) {
            found = at;
        }
    }
    return found;
}

/// The screen points of the objects whose path contains `part`, in dump order.
std::vector<Point> PointsOf(const Json& objects, const std::string& part, const std::string& name) {
    std::vector<Point> points;
    for (const Json& object : objects) {
        if (object.value("active", false) && object.value("name", "") == name &&
            object.value("path", "").find(part) != std::string::npos && object["screen"].is_array()) {
            points.push_back({static_cast<int>(object["screen"][0].get<double>()),
                              static_cast<int>(object["screen"][1].get<double>())});
        }
    }
    return points;
}

class FarmHands {
public:
    explicit FarmHands(Journey& journey) : journey(journey) {}

    bool Do(const std::string& command) { return journey.Do(command).value("ok", false); }
    bool Touch(Point at) { return Do(fmt::format("touch {} {}", at.first, at.second)); }
    bool Tap(Point at) { return Do(fmt::format("tap {} {}", at.first, at.second)); }

    /// A long press on `from` picks the item up; the finger drags it to `to`, lifts, and taps there.
    bool Carry(Point from, Point to) {
        // Just above the item's foot: the ray meets its body, and the finger's point on the ground
        // is close to the item's own.
        from.second -= 3;
        bool ok = Touch(from) && Do("step 40");
        for (int i = 1; i <= 4 && ok; ++i) {
            ok = Touch({from.first + (to.first - from.first) * i / 4,
                        from.second + (to.second - from.second) * i / 4});
        }
        return ok && Do("step 2") && Do("release") && Do("step 2") && Tap(to) && Do("step 10");
    }

    Journey& journey;
};

/// The farm game through real touches: the task friend gives a task and asks about it at the next
/// visit; the farm's chest then hands out the rewards; an item is placed from the inventory,
/// another moved and turned, the crop harvested and three things recycled; after a restart the
/// farm stands as it was left.
TEST(FarmJourney, ATaskFillsTheChestAndTheFarmIsKeptAsItWasLeft) {
    Journey journey;
    FarmHands farm(journey);
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    ASSERT_TRUE(farm.Do("look floor"));
    farm.Do("step 60");

    // The friend introduces itself, then gives its first task, which counts as taken once told.
    ASSERT_TRUE(farm.Do("look tasks"));
    ASSERT_TRUE(journey.StepUntilText("Istuta kukka", 900)) << journey.Errors();
    ASSERT_TRUE(journey.StepUntilText("Tule kertomaan, kun kukka on istutettu", 400)) << journey.Errors();
    journey.Shot("farm-task-taken");

    // The next visit asks whether it is done.
    ASSERT_TRUE(journey.LookAwayUntilHidden("PlunLandTasks"));
    ASSERT_TRUE(farm.Do("look tasks"));
    ASSERT_TRUE(journey.StepUntil(
        [](const Json& objects) { return Journey::ScreenOf(objects, "Yes").has_value(); }, 900, 30))
        << journey.Errors();
    ASSERT_TRUE(farm.Do("click Kyllä"));
    ASSERT_TRUE(journey.StepUntilText("Täytetään aarrearkkua", 120)) << journey.Errors();

    // At the farm the friend challenge comes first; skipped, the chest opens on a tap and hands out
    // the three rewards.
    ASSERT_TRUE(journey.LookAwayUntilHidden("PlunLandTasks"));
    ASSERT_TRUE(farm.Do("look farm"));
    ASSERT_TRUE(journey.StepUntil(
        [](const Json& objects) { return Journey::ScreenOf(objects, "Skip").has_value(); }, 900))
        << journey.Errors();
    journey.Settle();
    journey.Shot("farm-challenge");
    ASSERT_TRUE(farm.Do("click Skip"));
    farm.Do("step 20");
    const auto chest = Journey::ScreenOf(journey.Objects(), "Chest");
    ASSERT_TRUE(chest) << "the chest waits on the farm";
    farm.Tap(*chest);
    farm.Do("step 30");
    journey.Shot("farm-chest-open");
    ASSERT_TRUE(journey.StepUntil([](const Json& objects) { return !Journey::Find(objects, "Chest"); }, 600))
        << "the chest hands everything out and goes";
    farm.Do("step 30");

    // The panel holds the three rewards; the recycler goes to the front left of the farm.
    ASSERT_TRUE(farm.Do("click InventoryButton"));
    farm.Do("step 5");
    journey.Shot("farm-inventory");
    Json objects = journey.Objects();
    std::vector<Point> tiles = PointsOf(objects, "Inventory/Collected/", "TileSeed");
    ASSERT_EQ(tiles.size(), 3u) << "crops, recycler and cow";
    const auto ground = Journey::ScreenOf(objects, "Ground");
    ASSERT_TRUE(ground);
    const Point recyclerSpot{ground->first - 110, ground->second + 55};
    const Point cropSpot{ground->first + 110, ground->second + 55};
    farm.Tap(tiles[1]);
    farm.Do("step 5");
    for (int i = 0; i < 3; ++i) {
        farm.Touch(recyclerSpot);
    }
    farm.Do("release");
    farm.Tap(recyclerSpot);
    farm.Do("step 10");
    ASSERT_TRUE(farm.Do("click InventoryButton"));
    farm.Do("step 5");
    tiles = PointsOf(journey.Objects(), "Inventory/Collected/", "TileSeed");
    ASSERT_EQ(tiles.size(), 2u) << "the recycler left the panel";
    farm.Tap(tiles[0]);
    farm.Do("step 5");
    for (int i = 0; i < 3; ++i) {
        farm.Touch(cropSpot);
    }
    farm.Do("release");
    farm.Tap(cropSpot);
    farm.Do("step 30");
    auto items = FarmItems(journey.Objects());
    ASSERT_EQ(Count(items, "recycler"), 1) << journey.Errors();
    ASSERT_EQ(Count(items, "crops"), 1);
    journey.Shot("farm-placed");

    // The ripe crop gives a hay bale.
    const auto crops = Nearest(items, "crops");
    farm.Tap({crops->first, crops->second - 4});
    farm.Do("step 150");

    // The pond moves to the front of the farm and turns.
    const auto pond = Nearest(items, "pond");
    ASSERT_TRUE(pond);
    const Point pondTo{ground->first, ground->second + 75};
    farm.Touch({pond->first, pond->second - 3});
    farm.Do("step 40");
    farm.Touch(pondTo);
    farm.Touch(pondTo);
    farm.Do(
        fmt::format("touch {} {} {} {}", pondTo.first - 60, pondTo.second, pondTo.first + 60, pondTo.second));
    farm.Do(fmt::format("touch {} {} {} {}", pondTo.first - 55, pondTo.second - 25, pondTo.first + 55,
                        pondTo.second + 25));
    farm.Do(fmt::format("touch {} {} {} {}", pondTo.first - 45, pondTo.second - 45, pondTo.first + 45,
                        pondTo.second + 45));
    farm.Do("release");
    farm.Tap(pondTo);
    farm.Do("step 10");

    // Three things into the recycler: its third gives a raffled new item.
    items = FarmItems(journey.Objects());
    const auto recycler = Nearest(items, "recycler");
    ASSERT_TRUE(recycler);
    const Point mouth = *recycler;
    // The front fence, the bird house, and the pine at the back that the bird house stood before.
    // The items stand a finger's width apart: a press that misses is tried once more, a little
    // higher up the item.
    for (const char* kind : {"fence", "bird_house", "pine"}) {
        const bool back = std::string(kind) == "pine";
        const int before = Count(FarmItems(journey.Objects()), kind);
        for (int attempt = 0; attempt < 2 && Count(FarmItems(journey.Objects()), kind) == before; ++attempt) {
            auto at = Nearest(FarmItems(journey.Objects()), kind, back);
            ASSERT_TRUE(at) << kind;
            at->second -= attempt * 5;
            ASSERT_TRUE(farm.Carry(*at, mouth)) << kind;
        }
        journey.Shot(std::string("farm-recycling-") + kind);
    }
    // The third drop opens the recycler's chest on a raffled item, which flies to the inventory.
    farm.Do("step 260");
    journey.Shot("farm-recycled");
    items = FarmItems(journey.Objects());
    EXPECT_EQ(Count(items, "fence"), 3) << journey.Errors();
    EXPECT_EQ(Count(items, "bird_house"), 0);
    EXPECT_EQ(Count(items, "pine"), 1);
    ASSERT_EQ(journey.Quit(), 0) << journey.Errors();

    // What the save holds, read as the farm reads it.
    const auto saved = Korvel::Farm::PlunLandStorage::LoadClass(journey.DataFolder() / "PlunLand" /
                                                                "Inventory.plunlanddata");
    ASSERT_TRUE(saved && *saved) << (saved ? "no save" : saved.Error());
    const auto& inventory = **saved;
    EXPECT_TRUE(inventory.RecycledItems.empty()) << "the third drop starts a new round";
    EXPECT_EQ(inventory.CompletedTasks.size(), 1u);
    EXPECT_FALSE(inventory.OnGoingTask);
    bool hay = false;
    for (const auto& owned : inventory.OwnedItems) {
        hay = hay || (owned && owned->ID == "haybale" && owned->Claimed);
    }
    EXPECT_TRUE(hay) << "the harvest's hay bale is in the inventory";
    EXPECT_EQ(inventory.OwnedItems.size(), 3u) << "the cow, the hay bale and the recycler's prize";
    std::optional<Korvel::Farm::SerialVector3> pondTurn;
    for (const auto& placed : inventory.PlacedItems) {
        if (placed && placed->ID == "pond" && placed->Rotation) {
            pondTurn = placed->Rotation;
        }
    }
    ASSERT_TRUE(pondTurn);
    EXPECT_GT(std::abs(std::remainder(pondTurn->y - 200, 360.0f)), 5) << "the pond was turned";

    // After a restart the farm stands as it was left.
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    journey.Settle();
    ASSERT_TRUE(farm.Do("look floor"));
    farm.Do("step 60");
    ASSERT_TRUE(farm.Do("look farm"));
    ASSERT_TRUE(journey.StepUntil(
        [](const Json& objects) { return Count(FarmItems(objects), "recycler") == 1; }, 900))
        << journey.Errors();
    journey.Settle();
    farm.Do("step 60");
    journey.Shot("farm-restarted");
    items = FarmItems(journey.Objects());
    EXPECT_EQ(Count(items, "crops"), 1);
    EXPECT_EQ(Count(items, "fence"), 3);
    EXPECT_EQ(Count(items, "pine"), 1);
    EXPECT_EQ(Count(items, "bird_house"), 0);
    EXPECT_EQ(Count(items, "pond"), 1);
    EXPECT_FALSE(Journey::Find(journey.Objects(), "Chest")) << "no rewards wait";
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
