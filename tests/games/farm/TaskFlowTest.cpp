/*
 * Plays whole visits to a farm task flow: a scene is built from a JSON template, run frame by
 * frame on a clock set by hand, and asked which popup it shows. Each Open builds new objects, so
 * whatever a later visit knows of an earlier one must have outlived the scene. The steps of a
 * visit have to come in order, since each popup leads to the next. Types must be registered before
 * Open, because the template names its components by text.
 */
#include "games/farm/FarmTypes.h"
#include "games/farm/save/PlunLandStorage.h"
#include "games/farm/tasks/PlunLandScanMain.h"
#include "games/farm/tasks/PlunLandTaskComponent.h"
#include "games/farm/ui/PlunLandUIButton.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "platform/TemporaryFolder.h"
#include "platform/phone/Application.h"

#include <gtest/gtest.h>

namespace Korvel::Farm {
namespace {

/// A task flow with two tasks and its yes button.
const char* const TaskScene = R"({"name": "tasks",
  "components": [{"type": "PlunLandScanMain", "UsePerDayLimit": true, "Intro1Delay": 1, "Intro2Delay": 1,
                  "Intro3Delay": 1, "Intro4Delay": 1, "PredefinedItems": ["crops", "recycler", "cow"]}],
  "children": [
    {"name": "Character", "components": [{"type": "PlunLandCharacterAnimations",
      "TaskComponents": ["Character/Second", "Character/First"]}],
     "children": [
       {"name": "First", "components": [{"type": "PlunLandTaskComponent",
         "Task": {"Index": 0, "Title": "First", "PopupTime": 2}}]},
       {"name": "Second", "components": [{"type": "PlunLandTaskComponent",
         "Task": {"Index": 1, "Title": "Second", "PopupTime": 2}}]}]},
    {"name": "Yes", "components": [{"type": "PlunLandUIButton", "actionType": "TaskDoneYes"}]}]})";

class TaskFlowTest : public ::testing::Test {
public:
    TaskFlowTest() {
        korvel::Log::SetEcho(false);
        korvel::Clock::Install(clock);
        // Each test has its own fixture and so its own folder, which is why the first visit finds
        // no earlier progress.
        korvel::Application::State().persistentDataPath = folder.path;
        RegisterFarmTypes(engine.Types());
    }
    ~TaskFlowTest() override { korvel::Log::SetEcho(true); }

    PlunLandScanMain* Open() {
        auto parsed = korvel::Template::Parse(TaskScene, "tasks");
        auto made = engine.GetScene().Instantiate(**parsed);
        EXPECT_TRUE(made) << made.Error();
        root = *made;
        return root->GetComponent<PlunLandScanMain>();
    }
    void Close() {
        engine.GetScene().Destroy(root);
        Step(0.1f);
    }
    void Step(float seconds) {
        // Whole frames only: 1.5 s makes 90, and a fraction of a frame is dropped. The clock moves
        // first, so a frame already sees its own time.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            clock->Advance(1.0 / 60);
            engine.Frame(1.0f / 60);
        }
    }

    std::shared_ptr<korvel::ManualClock> clock = std::make_shared<korvel::ManualClock>(
        *korvel::DateTime::FromCivil(2026, 3, 5, 10, 0, 0, 0, korvel::DateTimeKind::Utc));
    korvel::Engine engine;
    korvel::TemporaryFolder folder;
    korvel::GameObject* root = nullptr;
};

TEST_F(TaskFlowTest, TheFirstVisitIntroducesTakesTheFirstTaskAndAYesFillsTheChest) {
    PlunLandScanMain* flow = Open();
    // Stops midway between the one-second intro delays; the next step ends at 6 s, past all four
    // of them.
    Step(1.5f);
    EXPECT_EQ(flow->CurrentPopup(), PlunLandPopupType::Intro);
    Step(4.5f);
    EXPECT_EQ(flow->CurrentPopup(), PlunLandPopupType::TaskDescription);
    // The scene lists Second before First, so taking the tasks as listed would fail here.
    EXPECT_EQ(flow->SuggestedTask()->Task.Title, "First") << "tasks come in index order";
    Step(2.5f);
    EXPECT_EQ(flow->CurrentPopup(), PlunLandPopupType::TaskEnding);
    ASSERT_TRUE(flow->Inventory()->OnGoingTask);

    // Raises the button's event directly; the reward must show within this call, as no frame runs
    // before the check.
    root->transform().Find("Yes")->gameObject().GetComponent<PlunLandUIButton>()->OnClick.Raise(
        PlunLandActionType::TaskDoneYes);
    EXPECT_EQ(flow->CurrentPopup(), PlunLandPopupType::Reward);
    const auto& owned = flow->Inventory()->OwnedItems;
    ASSERT_EQ(owned.size(), 3u);
    EXPECT_EQ(owned[0]->ID, "crops");
    EXPECT_FALSE(owned[2]->Claimed) << "rewards wait in the chest";
    Close();

    // The same day nothing more is offered; the same day a year on, the next task is.
    EXPECT_FALSE(Open()->SuggestedTask());
    Close();
    // Leads from 5 March 2026 to 5 March 2027, with no 29 February between, so a limit comparing
    // only day and month would still refuse.
    clock->Advance(365 * 86400.0);
    EXPECT_EQ(Open()->SuggestedTask()->Task.Title, "Second");
}

} // namespace
} // namespace Korvel::Farm
