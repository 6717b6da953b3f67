/*
 * Pins down when component hooks run and what stays reachable while objects are created, disabled,
 * copied and destroyed. Recorder components write entries such as "child.Start" to one shared
 * journal, and the tests compare it with an exact list after each step. Step advances the engine
 * by frames, which is when Start and Update run and when a deferred Destroy takes effect. Other
 * tests look at handles, event listeners, copied references and searches by type.
 */
#include "SceneFixture.h"

#include "engine/scene/Template.h"

namespace korvel::testing {
namespace {

class LifecycleTest : public SceneTest {
protected:
    void SetUp() override {
        // The journal is static and outlives each test, so entries left by the previous one must
        // go first.
        Recorder::Journal().clear();
        // Templates name their components by string, so "Recorder" has to be registered before one
        // is instantiated.
        engine.Types().Register<Recorder>("Recorder");
    }
    // Taking the entries also empties the journal, so each comparison covers just the hooks since
    // the last call.
    std::vector<std::string> TakeJournal() { return std::exchange(Recorder::Journal(), {}); }

    Recorder* AddRecorder(GameObject* object, std::string label) {
        return object->AddComponent<Recorder>(std::move(label));
    }
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    auto parsed =
        Template::Parse(R"({"name": "parent", "components": [{"type": "Recorder", "Label": "parent"}],
        "children": [{"name": "child", "components": [{"type": "Recorder", "Label": "child"}]}]})",
                        "tree.json");
    ASSERT_TRUE(parsed) << parsed.Error();
    auto root = scene.Instantiate(**parsed);
    ASSERT_TRUE(root) << root.Error();
    // The whole tree exists before any hook; creation runs children before parents.
    EXPECT_EQ(TakeJournal(),
              (std::vector<std::string>{"child.Create", "parent.Create", "child.Enable", "parent.Enable"}));
    // All Start hooks run before the first Update of the frame.
    Step();
    EXPECT_EQ(TakeJournal(),
              (std::vector<std::string>{"child.Start", "parent.Start", "child.Update", "parent.Update"}));
    (*root)->SetActive(false);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"child.Disable", "parent.Disable"}));
    (*root)->SetActive(true);
    // Reactivating enables the parent first, the reverse of instantiating, and the updates take
    // over that order. No Start entry appears, as both components have already started.
    Step();
    // Start runs once in a component's life; updates follow the order of enabling.
    EXPECT_EQ(TakeJournal(),
              (std::vector<std::string>{"parent.Enable", "child.Enable", "parent.Update", "child.Update"}));
    scene.Destroy(*root);
    EXPECT_TRUE(TakeJournal().empty()) << "Destroy waits for the end of the frame";
    // The doomed tree still gets its updates in this last frame. Then the whole tree is disabled
    // before any of it is destroyed, children first in both passes.
    Step();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"parent.Update", "child.Update", "child.Disable",
                                                       "parent.Disable", "child.Destroy", "parent.Destroy"}));
}

// Enable needs both an active object and an enabled component. Each is switched off in turn here,
// and Start waits along with Enable until both hold.
TEST_F(LifecycleTest, InactiveObjectsCreateButDoNotEnable) {
    GameObject* object = scene.CreateObject("sleeper");
    object->SetActive(false);
    Recorder* recorder = AddRecorder(object, "r");
    Step(2);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"r.Create"}));
    recorder->SetEnabled(false);
    object->SetActive(true);
    Step();
    EXPECT_TRUE(TakeJournal().empty()) << "a disabled component stays quiet on an active object";
    recorder->SetEnabled(true);
    Step();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"r.Enable", "r.Start", "r.Update"}));
}

// Handles go empty at once, while raw pointers stay readable until the frame ends. After the
// closing Step, recorder must not be touched.
TEST_F(LifecycleTest, DestroyImmediateEmptiesHandlesButKeepsMemoryUntilFrameEnd) {
    GameObject* object = scene.CreateObject("doomed");
    Recorder* recorder = AddRecorder(object, "d");
    Handle<Recorder> handle(recorder);
    Handle<GameObject> objectHandle(object);
    scene.DestroyImmediate(object);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(objectHandle);
    // Still readable in this frame (ASan would catch a use after free).
    EXPECT_EQ(recorder->Label, "d");
    EXPECT_TRUE(recorder->IsDestroyed());
    EXPECT_EQ(scene.ObjectCount(), 0u);
    Step();
}

TEST_F(LifecycleTest, ListenerThatDestroysItsOwnObject) {
    Event<int> ping;
    std::vector<std::string> heard;
    GameObject* first = scene.CreateObject("first");
    GameObject* second = scene.CreateObject("second");
    Recorder* a = AddRecorder(first, "a");
    Recorder* b = AddRecorder(second, "b");
    ping.Subscribe(a, [&, a](int) {
        heard.push_back("a");
        // The listener removes its own owner in the middle of a Raise and then still uses the
        // captured pointer, so both the component and the running closure have to survive the
        // call. The first Raise goes on to b; the second skips a, which gives a, b, b.
        scene.DestroyImmediate(&a->gameObject());
        a->Label = "still valid";
    });
    ping.Subscribe(b, [&](int) { heard.push_back("b"); });
    ping.Raise(1);
    ping.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "b"}));
    Step();
}

/// Searches the running scene as it goes.
class SearchesOnDestroy final : public Component {
public:
    bool* foundOther = nullptr;

protected:
    // Passing true includes inactive objects in the search. The result goes through a pointer
    // because the component itself is gone by the time the test looks.
    void OnDestroy() override { *foundOther = Scene::Current().FindObjectOfType<Recorder>(true) != nullptr; }
};

// The engine lives in an inner scope so that its teardown happens inside the test. The flag is
// declared outside that scope, since it is written while the engine is being destroyed.
TEST(EngineTeardownTest, HooksThatRunAsTheEngineEndsMaySearchItsScene) {
    bool foundOther = false;
    {
        Engine engine;
        // The searcher is a later root: it goes first, while the recorder still exists.
        engine.GetScene().CreateObject("other")->AddComponent<Recorder>("r");
        engine.GetScene().CreateObject("searcher")->AddComponent<SearchesOnDestroy>()->foundOther =
            &foundOther;
        engine.Frame(1.0f / 60.0f);
    }
    EXPECT_TRUE(foundOther);
}

TEST_F(LifecycleTest, CopyRemapsReferencesInsideTheTree) {
    GameObject* outside = scene.CreateObject("outside");
    GameObject* original = scene.CreateObject("original");
    GameObject* inner = scene.CreateObject("inner", &original->transform());
    Recorder* onRoot = AddRecorder(original, "root");
    // This reference points inside the copied tree and must lead to the copy's own inner object.
    // The one to outside, set below, must stay as it is.
    onRoot->Partner = inner;
    onRoot->Count = 7;
    AddRecorder(inner, "inner")->Partner = outside;
    inner->transform().SetLocalPosition({1, 2, 3});
    // Drops the entries from building the original, so the final comparison sees the copy's hooks
    // alone.
    TakeJournal();

    GameObject* copy = scene.Instantiate(*original);
    auto* copiedRoot = copy->GetComponent<Recorder>();
    auto* copiedInner = copy->transform().Find("inner")->gameObject().GetComponent<Recorder>();
    EXPECT_EQ(copiedRoot->Partner.Get(), &copiedInner->gameObject());
    EXPECT_EQ(copiedInner->Partner.Get(), outside);
    EXPECT_EQ(copiedRoot->Count, 7);
    EXPECT_EQ(copiedInner->gameObject().transform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(TakeJournal(),
              (std::vector<std::string>{"inner.Create", "root.Create", "inner.Enable", "root.Enable"}));
}

// Only Derived is ever added, so finding it through Base shows that searches match subclasses too.
class Base : public Component {};
class Derived final : public Base {};

TEST_F(LifecycleTest, FindByTypeSeesActiveObjectsOnly) {
    GameObject* shown = scene.CreateObject("shown");
    GameObject* hidden = scene.CreateObject("hidden");
    shown->AddComponent<Derived>();
    hidden->AddComponent<Derived>();
    hidden->SetActive(false);
    EXPECT_EQ(scene.FindObjectsOfType<Base>().size(), 1u);
    EXPECT_EQ(scene.FindObjectsOfType<Base>(true).size(), 2u);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
    scene.DestroyImmediate(shown);
    // The hidden object still exists and still has a Derived, but without the flag it doesn't
    // count. Lookup by name skips it as well.
    EXPECT_EQ(scene.FindObjectOfType<Base>(), nullptr);
    EXPECT_EQ(scene.Find("hidden"), nullptr);
}

} // namespace
} // namespace korvel::testing
