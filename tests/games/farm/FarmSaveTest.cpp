/*
 * Exercises loading and saving the farm's inventory: the start set, a save and reload, sharing
 * between holders, damaged files and files from the system library's serialiser. Each test works
 * in a temporary folder under a clock that moves only when told to. Load gives out the live
 * inventory while somebody still holds it, so a test that wants the file read again must first
 * drop its pointers. LoadClass and SaveClass work on a given path instead.
 */
#include "games/farm/save/PlunLandStorage.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "engine/scene/Engine.h"
#include "platform/Files.h"
#include "platform/Hash.h"
#include "platform/TemporaryFolder.h"
#include "platform/phone/Application.h"
#include "support/NrbfTesting.h"

#include <gtest/gtest.h>

namespace Korvel::Farm {
namespace {

class FarmSaveTest : public ::testing::Test {
public:
    FarmSaveTest() {
        korvel::Log::SetEcho(false);
        // The members are built before this body runs, so the clock and the folder already exist
        // when they are handed over.
        korvel::Clock::Install(clock);
        korvel::Application::State().persistentDataPath = folder.path;
    }
    ~FarmSaveTest() override { korvel::Log::SetEcho(true); }

    korvel::Engine engine;
    korvel::TemporaryFolder folder;
    std::shared_ptr<korvel::ManualClock> clock = std::make_shared<korvel::ManualClock>();
};

TEST_F(FarmSaveTest, ANewPlayerStartsWithTheFarmPlacedAndFindsItAgainAfterASave) {
    auto first = PlunLandStorage::Load(false);
    ASSERT_EQ(first->PlacedItems.size(), 19u);
    EXPECT_TRUE(first->OwnedItems.empty());
    EXPECT_TRUE(first->FirstTimePlacing && first->FirstTimeScanning);
    EXPECT_EQ(first->PlacedItems[0]->ID, "yuvo");
    EXPECT_TRUE(first->PlacedItems[0]->Unique && first->PlacedItems[0]->Claimed);
    EXPECT_FLOAT_EQ(first->PlacedItems[0]->Rotation->y, 140);
    EXPECT_FALSE(std::filesystem::exists(PlunLandStorage::SavePath())) << "nothing is written before a save";

    first->FirstTimePlacing = false;
    first->OnGoingTask = PlunLandTask{4, "Otsikko", "Teksti", "", 2.5f, "cow"};
    // Placing an item that already stands on the farm moves it to the end of the list. The order
    // compared after the reload is therefore not the one the start set had.
    first->PlaceItem(first->PlacedItems[3]);
    PlunLandStorage::Save(*first);
    // Copies the pointers, which keeps the records alive for the comparison once the inventory is
    // gone.
    const std::vector<ItemPtr> saved = first->PlacedItems;
    // Drops the last holder. Otherwise the next Load would return this same object and the file
    // would go untested.
    first.reset();

    const auto again = PlunLandStorage::Load(true);
    ASSERT_EQ(again->PlacedItems.size(), 19u) << "a save wins over the debug start set";
    // Compared index by index, so the order of the placed items has to survive the save too.
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(again->PlacedItems[i]->InstanceID, saved[i]->InstanceID);
        EXPECT_EQ(again->PlacedItems[i]->CreatedTime.ticks, saved[i]->CreatedTime.ticks);
        EXPECT_FLOAT_EQ(again->PlacedItems[i]->Position->z, saved[i]->Position->z);
    }
    EXPECT_FALSE(again->FirstTimePlacing);
    ASSERT_TRUE(again->OnGoingTask);
    EXPECT_EQ(again->OnGoingTask->Title, "Otsikko");
    EXPECT_FLOAT_EQ(again->OnGoingTask->PopupTime, 2.5f);
}

TEST_F(FarmSaveTest, TheFarmAndTheTaskFlowShareOneInventoryWhileBothHoldIt) {
    auto farm = PlunLandStorage::Load(false);
    auto tasks = PlunLandStorage::Load(false);
    EXPECT_EQ(farm.get(), tasks.get());
    tasks->AddOwnedItem(std::make_shared<PlunLandItem>("cow"));
    farm->FirstTimePlacing = false;
    PlunLandStorage::Save(*farm);
    // Both pointers must go before the next Load; one remaining holder would be enough to get the
    // live inventory back.
    farm.reset();
    tasks.reset();
    const auto later = PlunLandStorage::Load(false);
    EXPECT_EQ(later->OwnedItems.size(), 1u) << "the farm's save keeps the task flow's reward";
    EXPECT_FALSE(later->FirstTimePlacing);
}

TEST_F(FarmSaveTest, AnUnreadableSaveIsMovedAsideAndTheStartSetReturned) {
    // Nothing has been saved yet, so the folder that the damaged file goes into is made here.
    std::filesystem::create_directories(PlunLandStorage::SavePath().parent_path());
    // Two depths of damage: the first text is not a whole Base64 group of four characters, while
    // the second decodes properly but does not hold a record stream.
    for (const std::string& damaged : {std::string("abc"), korvel::Base64::Encode("not a stream at all")}) {
        ASSERT_TRUE(korvel::Files::Replace(PlunLandStorage::SavePath(), damaged));
        const auto inventory = PlunLandStorage::Load(false);
        EXPECT_EQ(inventory->PlacedItems.size(), 19u);
        std::filesystem::path aside = PlunLandStorage::SavePath();
        aside += ".unreadable";
        EXPECT_FALSE(std::filesystem::exists(PlunLandStorage::SavePath()));
        // In the second round a file set aside in the first is already there, so this also shows
        // that the newer damaged save replaces it.
        auto kept = korvel::Files::ReadText(aside);
        ASSERT_TRUE(kept);
        EXPECT_EQ(*kept, damaged) << "the damaged save is kept as it was";
    }
}

TEST_F(FarmSaveTest, InventoryOperationsMoveRecordsByIdentity) {
    PlunLandInventory inventory;
    auto fence = std::make_shared<PlunLandItem>("fence");
    auto pine = std::make_shared<PlunLandItem>("pine");
    inventory.AddOwnedItem(fence);
    inventory.AddOwnedItem(fence);
    inventory.AddOwnedItem(pine);
    EXPECT_EQ(inventory.OwnedItems.size(), 2u) << "an owned item is added once";

    // A copy of the owned record (as a placed item carries) moves the original out.
    inventory.PlaceItem(std::make_shared<PlunLandItem>(*fence));
    // Placed items are now the copy of the fence and then the barn, and only the pine is still
    // owned. Placing entry 0 again turns that into barn, fence.
    inventory.PlaceItem(std::make_shared<PlunLandItem>("barn"));
    ASSERT_EQ(inventory.OwnedItems.size(), 1u);
    inventory.PlaceItem(inventory.PlacedItems[0]);
    ASSERT_EQ(inventory.PlacedItems.size(), 2u) << "re-placing leaves one entry";
    EXPECT_EQ(inventory.PlacedItems[1]->InstanceID, fence->InstanceID) << "now last";

    // The clock has not moved since the fence and the pine were made, so this time, taken from the
    // pine, serves as the starting point for the fence as well.
    const auto before = pine->CreatedTime;
    clock->Advance(60);
    inventory.UpdateItemCreatedTime(*pine);
    EXPECT_EQ(pine->CreatedTime, before) << "an owned item does not grow";
    // The argument is the original fence, but the record that must change is its copy in the
    // placed list, found by the shared InstanceID.
    inventory.UpdateItemCreatedTime(*fence);
    EXPECT_GT(inventory.PlacedItems[1]->CreatedTime, before);

    inventory.RecycleItem(pine);
    EXPECT_TRUE(inventory.OwnedItems.empty());
    ASSERT_EQ(inventory.RecycledItems.size(), 1u);
    inventory.RemoveItem(pine);
    EXPECT_EQ(inventory.RecycledItems.size(), 1u) << "removing looks in the placed and owned items only";
}

TEST_F(FarmSaveTest, ReadsAFarmWrittenByTheSystemLibrarysSerialiser) {
    const std::string stream = korvel::NrbfTesting::Fixture("mono-farm.nrbf");
    ASSERT_FALSE(stream.empty());
    const auto file = folder / "mono.plunlanddata";
    // A save is kept as Base64 text, so the raw stream is encoded before it is put in place.
    ASSERT_TRUE(korvel::Files::Replace(file, korvel::Base64::Encode(stream)));
    auto read = PlunLandStorage::LoadClass(file);
    ASSERT_TRUE(read) << read.Error();
    // Two checks for two outcomes: the result tells whether reading failed, and the pointer inside
    // it is null when there was no file.
    ASSERT_TRUE(*read);
    const PlunLandInventory& farm = **read;
    ASSERT_TRUE(farm.OnGoingTask);
    EXPECT_EQ(farm.OnGoingTask->Index, 7);
    EXPECT_EQ(farm.OnGoingTask->PredefinedItemID, "mango");
    ASSERT_EQ(farm.CompletedTasks.size(), 2u);
    EXPECT_EQ(farm.CompletedTasks[0].Text, "Line one\nline two");
    ASSERT_EQ(farm.OwnedItems.size(), 3u);
    EXPECT_EQ(farm.OwnedItems[1], nullptr) << "a null entry stays one";
    // Compares pointers, not contents: two equal copies would fail here, and a change made through
    // one list would then be missed by the other.
    EXPECT_EQ(farm.OwnedItems[2], farm.Items[1]) << "a record held twice is one record";
    EXPECT_FALSE(farm.Items[1]->Position);
    EXPECT_TRUE(farm.DoubleNextChest);

    // Written again, it reads back the same.
    ASSERT_TRUE(PlunLandStorage::SaveClass(farm, folder / "again.plunlanddata"));
    auto again = PlunLandStorage::LoadClass(folder / "again.plunlanddata");
    ASSERT_TRUE(again && *again);
    EXPECT_EQ((**again).PlacedItems[0]->InstanceID, "0f8fad5b-d9cb-469f-a165-70867728950e");
    // The kind of a time has to survive along with its ticks; this item's was written as local.
    EXPECT_EQ((**again).OwnedItems[0]->CreatedTime.kind, korvel::DateTimeKind::Local);
}

TEST_F(FarmSaveTest, ASaveThatTheSystemLibraryReadsIsWrittenAgainByteForByte) {
    const std::filesystem::path fixture = std::string(KORVEL_TEST_DATA) + "/nrbf/plunland-save.plunlanddata";
    auto read = PlunLandStorage::LoadClass(fixture);
    // Dereferencing needs both a successful read and a file, and the message says which of the two
    // was lacking.
    ASSERT_TRUE(read && *read) << (read ? "no file" : read.Error());
    EXPECT_EQ((**read).PlacedItems.size(), 19u);
    ASSERT_TRUE((**read).OnGoingTask);
    EXPECT_EQ((**read).OnGoingTask->Title, "Istuta kukka");
    ASSERT_TRUE(PlunLandStorage::SaveClass(**read, folder / "written.plunlanddata"));
    EXPECT_EQ(*korvel::Files::ReadText(folder / "written.plunlanddata"), *korvel::Files::ReadText(fixture));
}

} // namespace
} // namespace Korvel::Farm
