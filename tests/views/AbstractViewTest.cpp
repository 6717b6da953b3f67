/*
 * Checks how a content record becomes a view on a scene object: binding, loading, tracking
 * changes, shaders and draw order, visibility, transforms and raycast relaying. A test builds a
 * record in memory, hands it to the fixture's Bind, and then drives the returned IView through its
 * public calls. Results are read from the components on the view's object, from the record itself,
 * and from the journal and log that the fixture supplies. Order matters throughout: restrictions
 * are present after binding, whereas behaviours appear during LoadContent, which also leaves the
 * object inactive.
 */
#include "ViewsFixture.h"

#include "engine/physics/Collider.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Shader.h"
#include "views/AbstractView.h"
#include "views/MeshTools.h"

namespace Korvel::testing {
namespace {

using korvel::GameObject;

// Fills a record of either kind with name and value pairs. It pushes straight into Arguments, so
// Record's default constructor must already have created that list. Pairs keep the order given,
// and an Argument type needs assignable Name and Value members.
template <class Record, class Argument>
std::shared_ptr<Record> Named(const std::string& name,
                              std::vector<std::pair<std::string, std::string>> arguments) {
    auto record = std::make_shared<Record>();
    record->Name = name;
    for (auto& [argumentName, value] : arguments) {
        auto argument = std::make_shared<Argument>();
        argument->Name = argumentName;
        argument->Value = value;
        record->Arguments->push_back(argument);
    }
    return record;
}

std::shared_ptr<Models::ContentTypes::OfflinePackage> Package(const std::string& id) {
    auto content = std::make_shared<Models::ContentTypes::OfflinePackage>();
    content->Id = id;
    return content;
}

TEST_F(ViewsTest, ALoadBindsTheRecordThenEndsWithProgressShadersBehavioursAndViewLoadedInThatOrder) {
    auto content = Package("content-7");
    // Restrictions has to be given a list before the first push, unlike Behaviors and Shaders,
    // which these tests push into directly.
    content->Restrictions = Models::NewList<Models::Restriction>();
    content->Restrictions->push_back(Named<Models::Restriction, Models::RestrictionArgument>(
        "Journal", {{"Name", "r"}, {"Colour", "red"}}));
    // Both records carry Colour, which the Journal classes do not have, so the two can be
    // compared. The restriction record still holds 2 arguments after binding, while the behaviour
    // record is down to 1 after loading.
    content->Behaviors->push_back(
        Named<Models::Behavior, Models::BehaviorArgument>("Journal", {{"Id", "b"}, {"Colour", "red"}}));

    IView& view = Bind(content);
    GameObject& object = view.ViewObject();
    EXPECT_EQ(object.Name(), "content-7");
    EXPECT_TRUE(view.DependsOnTargetVisibility);
    // Restrictions exist once bound, so the gate can run them before anything loads.
    ASSERT_NE(object.GetComponent<JournalRestriction>(), nullptr);
    EXPECT_EQ(object.GetComponent<JournalRestriction>()->Name, "r");
    EXPECT_EQ(content->Restrictions->front()->Arguments->size(), 2u);
    EXPECT_TRUE(log.Contains("couldn't find the property Colour"));
    // Binding adds restrictions but no behaviours; the ViewLoaded listener below finds the
    // behaviour once loading has run.
    EXPECT_EQ(object.GetComponent<JournalBehaviour>(), nullptr);

    std::vector<std::string> order;
    // Any report other than a full, finished one is journalled as partial progress, so an extra
    // intermediate report would make the comparison of order fail.
    view.UpdateLoadProgress.Subscribe([&](float progress, bool loaded) {
        order.push_back(progress == 1 && loaded ? "progress" : "partial progress");
    });
    view.ViewLoaded.Subscribe([&](GameObject* loaded) {
        EXPECT_EQ(loaded, &object);
        // Listeners receive the object while it is still inactive, so a view has to be activated
        // by someone else before it is seen.
        EXPECT_FALSE(loaded->ActiveSelf());
        order.push_back(loaded->GetComponent<JournalBehaviour>() ? "loaded with behaviours" : "loaded bare");
    });
    view.LoadContent();
    EXPECT_EQ(order, (std::vector<std::string>{"progress", "loaded with behaviours"}));
    // The behaviour record keeps only what its class understands.
    EXPECT_EQ(content->Behaviors->front()->Arguments->size(), 1u);

    // A record without restrictions, behaviours or shaders must initialise too, and a view that is
    // already bound must accept a second Init with another record.
    EXPECT_TRUE(Bind(Package("bare")).Init(Package("bare")));
}

TEST_F(ViewsTest, TrackingChangesReachTheObjectsBehavioursFirstThenItsRestrictions) {
    auto content = Package("c");
    content->Restrictions = Models::NewList<Models::Restriction>();
    content->Restrictions->push_back(
        Named<Models::Restriction, Models::RestrictionArgument>("Journal", {{"Name", "1"}}));
    IView& view = Bind(content);
    GameObject& object = view.ViewObject();
    object.AddComponent<JournalBehaviour>()->Id = "a";
    object.AddComponent<JournalBehaviour>()->Id = "b";
    // The child's behaviour must stay out of the journal: tracking changes go to the view's own
    // object and do not descend the hierarchy.
    engine.GetScene().CreateObject("child", &object.transform())->AddComponent<JournalBehaviour>()->Id =
        "child";

    view.OnTrackingLost();
    view.OnTrackingFound();
    EXPECT_EQ(JournalBehaviour::Journal(),
              (std::vector<std::string>{"behaviour a lost", "behaviour b lost", "restriction 1 lost",
                                        "behaviour a found", "behaviour b found", "restriction 1 found"}));
}

/// A view with a quad of its own, drawn with the shader its records name.
IView& QuadView(ViewsTest& test, const std::string& id, float height, const std::string& shader) {
    // The quad starts with an Unlit material. The shader named by the record takes effect later,
    // when the caller loads the content, so the queue numbers mean nothing before LoadContent.
    auto content = Package(id);
    auto record = std::make_shared<Models::Shader>();
    record->Name = shader;
    content->Shaders->push_back(record);
    IView& view = test.Bind(content);
    GameObject& object = view.ViewObject();
    object.transform().SetPosition({0, height, 0});
    object.AddComponent<korvel::MeshFilter>()->SetMesh(MeshTools::CreateQuadXZ(1, 1));
    object.AddComponent<korvel::MeshRenderer>()->SetSharedMaterial(
        std::make_shared<korvel::Material>("Unlit"));
    return view;
}

// Reads the renderer's own material, not the shared one. The view's object must already have a
// MeshRenderer with a material, since neither pointer is checked.
int QueueOf(IView& view) {
    return view.ViewObject().GetComponent<korvel::MeshRenderer>()->GetMaterial()->RenderQueue();
}

TEST_F(ViewsTest, TransparentViewsDrawFromTheLowestUpAndTakeTheirPlaceAgainWhenShown) {
    // The four views become siblings under one parent. Renumbering started from one of them
    // reaches the others, as the later call on high shows when it moves middle.
    auto* root = engine.GetScene().CreateObject("content parent");
    IView& high = QuadView(*this, "high", 0.2f, "Transparent");
    IView& low = QuadView(*this, "low", 0.0f, "UnlitTransparent");
    IView& middle = QuadView(*this, "middle", 0.1f, "GreenScreen");
    IView& opaque = QuadView(*this, "opaque", 0.3f, "Unlit");
    for (IView* view : {&high, &low, &middle, &opaque}) {
        view->ViewObject().transform().SetParent(&root->transform());
        view->LoadContent(); // each deactivates itself; shown again below
    }
    // Transparent views are numbered from 3000 by height: low at 0.0 gets 3000, middle at 0.1 gets
    // 3001 and high at 0.2 gets 3002. The opaque view is the highest at 0.3, yet keeps 2000 and
    // takes no number from the others.
    for (IView* view : {&high, &low, &middle, &opaque}) {
        view->ViewObject().SetActive(true);
    }
    EXPECT_TRUE(high.IsTransparent());
    EXPECT_FALSE(opaque.IsTransparent());
    EXPECT_EQ(QueueOf(high), 3002);
    EXPECT_EQ(QueueOf(low), 3000);
    EXPECT_EQ(QueueOf(middle), 3001);
    EXPECT_EQ(QueueOf(opaque), 2000);

    // A hidden view takes no part; shown again, it takes its place once more.
    low.ViewObject().SetActive(false);
    // With low hidden the count starts at middle, so middle drops from 3001 to 3000 and high from
    // 3002 to 3001.
    high.UpdateRenderQueuePositions();
    EXPECT_EQ(QueueOf(middle), 3000);
    EXPECT_EQ(QueueOf(high), 3001);
    // At 0.5 the view now lies above high at 0.2, so it comes back last of three, at 3002. Nothing
    // calls UpdateRenderQueuePositions here; activation alone must trigger the renumbering.
    low.ViewObject().transform().SetPosition({0, 0.5f, 0});
    low.ViewObject().SetActive(true);
    EXPECT_EQ(QueueOf(low), 3002);
}

TEST_F(ViewsTest, ShaderRecordsSetOnlyTheTablesPropertiesAndUnreadableColoursBecomeClear) {
    auto content = Package("tinted");
    auto record = std::make_shared<Models::Shader>();
    record->Name = "GreenScreen";
    // The shader itself has _Color and Weight is another shader's: the table allows neither.
    for (auto [name, value] : std::vector<std::pair<std::string, std::string>>{{"MainColor", "#FF000080"},
                                                                               {"Weight", "3"},
                                                                               {"_Color", "#00FF00"},
                                                                               {"ReplaceColor", "#zz"},
                                                                               {"Sensitivity", "0.125"},
                                                                               {"Smoothing", "x"}}) {
        auto argument = std::make_shared<Models::ShaderArgument>();
        argument->Name = name;
        argument->Value = value;
        record->Arguments->push_back(argument);
    }
    content->Shaders->push_back(record);
    // These records follow the valid one and must not displace it: the material ends with
    // GreenScreen. The name "unlit" differs from the known "Unlit" by case alone, so the lookup is
    // case-sensitive.
    for (const char* name : {"NoSuchShader", "unlit", "Standard"}) {
        auto outside = std::make_shared<Models::Shader>();
        outside->Name = name;
        content->Shaders->push_back(outside);
    }
    IView& view = Bind(content);
    view.ViewObject().AddComponent<korvel::MeshFilter>()->SetMesh(MeshTools::CreateQuadXZ(1, 1));
    auto* renderer = view.ViewObject().AddComponent<korvel::MeshRenderer>();
    auto shared = std::make_shared<korvel::Material>("Unlit");
    renderer->SetSharedMaterial(shared);

    // Applies the shader records directly, without the rest of a load, so the object stays as it
    // was apart from its material.
    view.UpdateShader();
    const auto material = renderer->GetMaterial();
    EXPECT_NE(material, shared); // the view's own copy
    EXPECT_EQ(material->GetShader()->Name(), "GreenScreen");
    const korvel::Color red = material->GetColor("MainColor");
    EXPECT_NEAR(red.r, 1, 1e-3);
    EXPECT_NEAR(red.g, 0, 1e-3);
    // The last two hex digits of #FF000080 are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(red.a, 128.0 / 255, 1e-3);
    EXPECT_EQ(material->GetColor("ReplaceColor"), korvel::Color::Clear());
    EXPECT_EQ(material->GetColor("_Color"), korvel::Color::White());
    EXPECT_FLOAT_EQ(material->GetFloat("Sensitivity"), 0.125f);
    // The value "x" is no number, so the property is 0.03 instead of anything from the record, and
    // the log names it. An unreadable colour is treated differently: it is written as clear.
    EXPECT_FLOAT_EQ(material->GetFloat("Smoothing"), 0.03f);
    EXPECT_FALSE(material->HasProperty("Weight"));
    EXPECT_TRUE(log.Contains("Smoothing"));
    EXPECT_TRUE(view.IsTransparent());
}

TEST_F(ViewsTest, HiddenViewsKeepTheirObjectsActiveAndTransformsRoundTripThroughTheRecord) {
    IView& view = Bind(Package("p"));
    GameObject& object = view.ViewObject();
    object.AddComponent<korvel::BoxCollider>();
    auto* child = engine.GetScene().CreateObject("child", &object.transform());
    child->AddComponent<korvel::MeshFilter>()->SetMesh(MeshTools::CreateQuadXZ(1, 1));
    auto* renderer = child->AddComponent<korvel::MeshRenderer>();
    // The child is inactive on purpose: SetVisibility must reach renderers below inactive objects
    // too, or they would show up once activated.
    child->SetActive(false);

    view.SetVisibility(false);
    EXPECT_FALSE(view.GetVisibility());
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_FALSE(object.GetComponent<korvel::BoxCollider>()->Enabled());
    EXPECT_FALSE(renderer->Enabled());
    view.SetVisibility(true);
    EXPECT_TRUE(renderer->Enabled());

    // Position is recorded to five decimals: 0.1234567 becomes 0.12346 and -2.000004 becomes -2.
    // Scale is recorded without that rounding.
    object.transform().SetLocalPosition({0.1234567f, -2.000004f, 3});
    object.transform().SetLocalEulerAngles({0, 90, 0});
    object.transform().SetLocalScale({0.1234567f, 1, 1});
    view.UpdateContentTransform();
    const auto& record = *view.Content->Transform;
    EXPECT_FLOAT_EQ(record.Position->X, 0.12346f);
    EXPECT_FLOAT_EQ(record.Position->Y, -2.0f);
    EXPECT_NEAR(record.Rotation->Y, 90, 1e-4);
    EXPECT_FLOAT_EQ(record.Scale->X, 0.1234567f);
    // After the reset, the object can get its position back from the record alone. The rounded
    // 0.12346 proves that source, since the object itself had held 0.1234567.
    view.ResetTransform();
    view.UpdateGOTransform();
    EXPECT_FLOAT_EQ(object.transform().LocalPosition().x, 0.12346f);
}

TEST_F(ViewsTest, RaycastHitsAreRelayedUnchanged) {
    IView& view = Bind(Package("p"));
    // A hit with no subscriber must pass without effect, and it must not be kept for the listener
    // that subscribes afterwards.
    view.RaycastHit({1, 2}); // nobody listens
    std::vector<korvel::Vector2> hits;
    view.GotHitByRaycast.Subscribe([&](korvel::Vector2 at) { hits.push_back(at); });
    view.RaycastHit({0.5f, 0.5f});
    EXPECT_EQ(hits, std::vector<korvel::Vector2>{korvel::Vector2(0.5f, 0.5f)});
}

} // namespace
} // namespace Korvel::testing
