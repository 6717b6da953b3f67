/*
 * Raises found and lost events by hand on target handlers placed in the scene, and checks which
 * requests reach the sample backend and which content ends up shown, hidden or replaced. The
 * backend's request log only grows within a test, so a test notes its size before an event and
 * then waits for a total, not for a difference. After the answers arrive, the views still have to
 * be finished and a frame stepped before content is looked up. One controller is shared by the
 * handlers of a test, which is how one target can hold back another.
 */
#include "ContentFixture.h"

#include "core/tracking/CustomTrackableEventHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"

namespace Korvel::testing {
namespace {

using Handler = CustomTrackableEventHandler;

class ContentTargets : public ContentTest {
public:
    ContentTargets() {
        // SoundsOnFinding looks for AudioSource components, so the audio types and their system
        // join the engine before a test raises its first find.
        korvel::RegisterAudioTypes(engine.Types());
        engine.AddSystem<korvel::AudioSystem>();
    }
    /// A target as the dataset loader makes one; it registers with the controller itself.
    Handler* Target(const std::string& id, korvel::Vector3 position = {0.5f, 0, 1}) {
        korvel::GameObject* object = engine.GetScene().CreateObject("Target " + id);
        object->transform().SetPosition(position);
        auto* handler = object->AddComponent<Handler>();
        // The id is set after the component exists but before an event is raised, since a find
        // turns it into the request path.
        handler->CurrentTargetID = id;
        return handler;
    }
    void Found(Handler* h) { h->TrackingFound.Raise(h); }
    /// How many sounds a find starts.
    int SoundsOnFinding(Handler* h) {
        // Sounds are counted as AudioSource components in the scene right after the event, with no
        // frame between, so only a source created while the event is being raised counts.
        auto sounding = [this] {
            return engine.GetScene().FindObjectsOfType<korvel::AudioSource>(true).size();
        };
        const std::size_t before = sounding();
        Found(h);
        return static_cast<int>(sounding() - before);
    }
    void Lost(Handler* h) { h->TrackingLost.Raise(h); }
    /// Found, answered, and every view loaded.
    void FoundAndLoaded(Handler* h) {
        // Taken before the event, because the find itself may send the request. With 3 requests
        // logged, the wait below is for a total of 4.
        const std::size_t asked = backend.Received().size();
        Found(h);
        // A failed ASSERT leaves only this helper. The failure is recorded, but the calling test
        // goes on with its next line.
        ASSERT_TRUE(StepUntilAnswered(asked + 1));
        FinishViews();
        Step();
    }
};

TEST_F(ContentTargets, AFoundTargetGetsItsContentWhichFollowsTrackingAndIsReshownWithoutALoad) {
    Handler* sign = Target("Sign");
    FoundAndLoaded(sign);
    // The target was made as "Sign", yet the path carries "sign": the id is put in lower case for
    // the request.
    EXPECT_EQ(backend.Received()[0].path, "/api/v3/triggers/cloudimage/sign/");
    korvel::GameObject* image = Shown("sign-image");
    ASSERT_NE(image, nullptr);
    ContentParent* parent = sign->CurrentContentParent.Get();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->transform().Parent(), &sign->transform()) << "the content sits on its target";
    // The target stands at (0.5, 0, 1) by default, so an equal world position means the content
    // has no offset from it.
    EXPECT_EQ(parent->transform().Position(), korvel::Vector3(0.5f, 0, 1));
    EXPECT_TRUE(image->ActiveInHierarchy());
    EXPECT_FALSE(controller->RecognitionAllowed());

    Lost(sign);
    EXPECT_FALSE(image->ActiveInHierarchy());
    EXPECT_EQ(dynamic_cast<TestView*>(image->GetComponent<IView>())->trackingLost, 1);
    EXPECT_TRUE(controller->RecognitionAllowed()) << "scanning works again once the target is gone";

    // Re-shown at once; the first re-show asks for changes, later ones only after 10 s.
    struct Pass {
        double secondsLater;
        bool asks;
    };
    // The clock advances are cumulative. The pass at 0 s asks, the one 5 s later is inside the 10
    // s and stays quiet, and the one 6 s after that is 11 s from the last request and asks again.
    for (const Pass pass : {Pass{0, true}, Pass{5, false}, Pass{6, true}}) {
        clock->Advance(pass.secondsLater);
        const std::size_t asked = backend.Received().size();
        Found(sign);
        EXPECT_TRUE(image->ActiveInHierarchy()) << pass.secondsLater;
        // The result is not asserted here; the comparison of counts below reports a request that
        // is missing or one too many.
        StepUntilAnswered(asked + (pass.asks ? 1 : 0));
        EXPECT_EQ(backend.Received().size(), asked + (pass.asks ? 1 : 0)) << pass.secondsLater;
        // The same pointer, not just the same name, shows that the object survived the answer.
        EXPECT_EQ(Shown("sign-image"), image) << "an unchanged campaign is not rebuilt";
        // Ends the pass with the target out of sight, so that the next Found is a find again.
        Lost(sign);
    }
}

TEST_F(ContentTargets, TheFoundSoundPlaysForANewFindNotForTheSameTriggerLoadingAgain) {
    Handler* sign = Target("sign");
    EXPECT_EQ(SoundsOnFinding(sign), 1) << "first find";
    ASSERT_TRUE(StepUntilAnswered(1));
    FinishViews();
    Step();
    Lost(sign);
    // Kept only to compare addresses further down; it is not dereferenced after the removal.
    ContentParent* parent = sign->CurrentContentParent.Get();
    ASSERT_NE(Shown("sign-image"), nullptr);
    // Empties the parent while the target is lost, so the next find has nothing to re-show and
    // must load.
    controller->RemoveObjectFromScene(Shown("sign-image"), true);
    Step();
    EXPECT_EQ(SoundsOnFinding(sign), 0) << "its parent held the same trigger";
    EXPECT_NE(sign->CurrentContentParent.Get(), parent) << "a new load replaced the emptied parent";
}

TEST_F(ContentTargets, ASecondTargetFoundWhileOneIsTrackedIsIgnored) {
    Handler* sign = Target("sign");
    Handler* other = Target("nowhere");
    FoundAndLoaded(sign);
    const std::size_t asked = backend.Received().size();
    Found(other);
    // A few frames let a wrongly started load show up in the log before the count is compared.
    Step(3);
    EXPECT_EQ(backend.Received().size(), asked);
    EXPECT_EQ(other->CurrentContentParent.Get(), nullptr);
}

TEST_F(ContentTargets, ATargetStillInSightTakesOverWhenTheTrackedOneIsLost) {
    Handler* first = Target("nowhere");
    Handler* sign = Target("sign");
    Found(first);
    Found(sign);
    // Both requests belong to the first target: one for "nowhere" and, once that is not found, one
    // for the default content. The sign has asked for nothing yet.
    ASSERT_TRUE(StepUntilAnswered(2));
    EXPECT_EQ(sign->CurrentContentParent.Get(), nullptr) << "one target at a time";

    // Another target that waited and went changes nothing; the tracked one going hands over.
    Handler* passing = Target("sign");
    Found(passing);
    Lost(passing);
    EXPECT_TRUE(controller->TargetTracked());
    // Losing the tracked target is enough to start the sign's load. No second Found is raised for
    // it, and its request is the third in the log.
    Lost(first);
    ASSERT_TRUE(StepUntilAnswered(3));
    FinishViews();
    Step();
    ASSERT_NE(Shown("sign-image"), nullptr);
    // Two steps up from the image: first its content parent, then the target.
    EXPECT_EQ(Shown("sign-image")->transform().Parent()->Parent(), &sign->transform());
    EXPECT_TRUE(Shown("sign-image")->ActiveInHierarchy());
}

TEST_F(ContentTargets, ATargetTheBackendDoesNotKnowGetsTheDefaultContent) {
    Handler* unknown = Target("nowhere");
    Found(unknown);
    // The first answer says the id is unknown, which triggers the second request, at index 1.
    ASSERT_TRUE(StepUntilAnswered(2));
    EXPECT_EQ(backend.Received()[1].path, "/api/v3/triggers/addressable/default/");
    FinishViews();
    ASSERT_NE(Shown("default-text"), nullptr);
    EXPECT_EQ(Shown("default-text")->transform().Parent()->Parent(), &unknown->transform());
    EXPECT_FALSE(PoppedError());
    EXPECT_EQ(ContentParents(), 1u) << "the default content replaced the empty parent";
}

/// A target glimpsed and lost before its answer came: the answers come back in the order asked, so
/// the first one's "Not found." belongs to it, not to the target found after it.
TEST_F(ContentTargets, AnEarlierTargetsLateAnswerLeavesTheLoadShownNow) {
    Handler* glimpsed = Target("nowhere");
    Handler* sign = Target("sign");
    // Found, lost and found again without a frame between, so both requests are under way before
    // either answer is handled.
    Found(glimpsed);
    Lost(glimpsed);
    Found(sign);
    ASSERT_TRUE(StepUntilAnswered(2));
    FinishViews();
    Step();
    EXPECT_NE(Shown("sign-image"), nullptr);
    EXPECT_EQ(Shown("default-text"), nullptr) << "no default content for the sign";
    EXPECT_FALSE(PoppedError());
    // Were the late "Not found." credited to the sign, a request for the default content would
    // follow it, so the whole log is searched.
    for (const auto& request : backend.Received()) {
        EXPECT_NE(request.path, "/api/v3/triggers/addressable/default/");
    }
}

TEST_F(ContentTargets, AMenuScreenOrFullScreenContentKeepsRecognitionOff) {
    Handler* sign = Target("sign");
    FoundAndLoaded(sign);
    Lost(sign);
    EXPECT_TRUE(controller->RecognitionAllowed());
    menu->ChangeView(ViewType::Settings);
    EXPECT_FALSE(controller->RecognitionAllowed());
    // Back to the scanning view, so that the menu is not what keeps recognition off in the next
    // part.
    menu->ChangeView(ViewType::Scanning);

    // Content opened from the menu stays on the screen, and keeps the target's content hidden.
    const std::size_t asked = backend.Received().size();
    controller->LoadTrigger("extra", "Addressable", true, true);
    ASSERT_TRUE(StepUntilAnswered(asked + 1));
    FinishViews();
    // No target is tracked and the menu is on scanning, so only the opened content can be holding
    // recognition off.
    EXPECT_FALSE(controller->RecognitionAllowed());
    controller->ClearScene();
    Step();
    EXPECT_TRUE(controller->RecognitionAllowed());
    // Clearing drops the lost target's hidden content as well, so its handler no longer refers to
    // a parent.
    EXPECT_EQ(sign->CurrentContentParent.Get(), nullptr);

    // The target loads anew after the scene was cleared.
    FoundAndLoaded(sign);
    EXPECT_NE(Shown("sign-image"), nullptr);
}

} // namespace
} // namespace Korvel::testing
