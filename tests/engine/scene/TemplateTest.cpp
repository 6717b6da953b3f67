/*
 * Checks how component properties are read from text and JSON, and how templates become object
 * trees. Text goes through the property table that Settings describes; JSON goes through
 * Template::Parse and then scene.Instantiate, which reports unknown types, fields and keys.
 * Capture closes the circle by turning a live tree back into JSON. Settings must be registered
 * with the engine first, since templates name component types by string.
 */
#include "SceneFixture.h"

#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace korvel::testing {
namespace {

// Swipe is third in the list but has the value 4, so a conversion that mistook position for value
// would be noticed.
KORVEL_ENUM(Mode, None = 0, Drag = 1, Swipe = 4)

class Settings : public Component {
public:
    // The names given here are the ones that JSON and Find use, and they need not match the
    // members: "Enabled" sets Flag. Argument entries can be set from text, while Field entries
    // such as Tint answer false to IsArgument.
    static void Describe(Properties<Settings>& properties) {
        properties.Argument("Enabled", &Settings::Flag);
        properties.Argument("Speed", &Settings::Speed).Range(0, 10);
        properties.Argument("Turns", &Settings::Turns);
        properties.Argument("Mode", &Settings::Mode);
        properties.Argument("Offset", &Settings::Offset);
        properties.Field("Tint", &Settings::Tint);
        properties.Field("Target", &Settings::Target);
        properties.Field("Names", &Settings::Names);
    }
    bool Flag = false;
    float Speed = 1;
    int Turns = 0;
    // The type is qualified because the member takes the same name inside the class. Mode::None
    // still works, as only types and namespaces are looked up before "::".
    korvel::testing::Mode Mode = Mode::None;
    Vector3 Offset{0};
    Color Tint = Color::White();
    Handle<Settings> Target;
    std::vector<std::string> Names;
};

class TemplateTest : public SceneTest {
protected:
    // Each test has a new engine, so the type has to be registered again every time.
    void SetUp() override { engine.Types().Register<Settings>("Settings"); }
    const TypeEntry& Entry() { return *engine.Types().Find("Settings"); }
};

TEST_F(TemplateTest, ArgumentTextsConvertInTheInvariantCulture) {
    Settings settings;
    const PropertyTable& table = Entry().properties;
    struct Case {
        const char* name;
        const char* text;
        bool converts;
    };
    // For Speed, Turns, Mode and Offset a good text comes before a bad one. The checks after the
    // loop therefore also prove that a refused text leaves the old value: Speed stays 2.5 after
    // "2,5".
    const Case cases[] = {
        {"Enabled", "true", true}, {"Speed", "2.5", true},        {"Speed", "2,5", false},
        {"Turns", "12", true},     {"Turns", "1.5", false},       {"Mode", "Swipe", true},
        {"Mode", "swipe", false},  {"Offset", "(1, 2, 3)", true}, {"Offset", "1 2", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.Find(c.name)->SetFromText(&settings, c.text), c.converts)
            << c.name << " = " << c.text;
    }
    EXPECT_TRUE(settings.Flag);
    EXPECT_FLOAT_EQ(settings.Speed, 2.5f);
    EXPECT_EQ(settings.Turns, 12);
    EXPECT_EQ(settings.Mode, Mode::Swipe);
    EXPECT_EQ(settings.Offset, Vector3(1, 2, 3));
    // Only exactly "true" is true.
    table.Find("Enabled")->SetFromText(&settings, "True");
    // Flag was true from the cases above, so the text has written false and was not merely
    // ignored.
    EXPECT_FALSE(settings.Flag);
    EXPECT_EQ(table.Find("Mode")->ToText(&settings), "Swipe");
    EXPECT_EQ(table.Find("Speed")->Hints().max, 10);
    EXPECT_FALSE(table.Find("Tint")->IsArgument());
}

TEST_F(TemplateTest, BuildsFieldsAndReferencesAndCapturesThemBack) {
    auto parsed =
        Template::Parse(R"({"name": "root", "layer": 5, "position": [1, 0, 0], "rotation": [0, 90, 0],
        "components": [{"type": "Settings", "Speed": 3, "Mode": "Drag", "Tint": "#FF000080",
                        "Target": "Panel/Leaf", "Names": ["a", "b"]}],
        "children": [{"name": "Panel", "active": false, "children": [
            {"name": "Leaf", "components": [{"type": "Settings", "Target": ""}]}]}]})",
                        "root.json");
    ASSERT_TRUE(parsed) << parsed.Error();
    auto root = scene.Instantiate(**parsed);
    ASSERT_TRUE(root) << root.Error();
    auto* settings = (*root)->GetComponent<Settings>();
    GameObject& leaf = (*root)->transform().Find("Panel/Leaf")->gameObject();
    // The two components point at each other, so whichever is made first refers to one that does
    // not exist yet. References can only be settled once both are there.
    EXPECT_EQ(settings->Target.Get(), leaf.GetComponent<Settings>());
    EXPECT_EQ(leaf.GetComponent<Settings>()->Target.Get(), settings);
    EXPECT_EQ(settings->Mode, Mode::Drag);
    // The last two hex digits of the colour are alpha: 80 is 128, so 128 / 255 = 0.502.
    EXPECT_NEAR(settings->Tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(settings->Names, (std::vector<std::string>{"a", "b"}));
    // Leaf is not switched off itself; it is inactive because its parent Panel is.
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_EQ((*root)->Layer(), 5);

    // What Capture writes, Parse reads back into the same tree.
    auto again =
        scene.Instantiate(*Template::FromJson(Template::Capture(**root, engine.Types()), "captured"));
    ASSERT_TRUE(again) << again.Error();
    auto* copy = (*again)->GetComponent<Settings>();
    // The first tree is still in the scene, so this makes sure the copy refers to its own leaf and
    // not to the original's.
    EXPECT_EQ(copy->Target.Get(),
              (*again)->transform().Find("Panel/Leaf")->gameObject().GetComponent<Settings>());
    // The angle has passed through a rotation and back, hence the tolerance.
    EXPECT_NEAR((*again)->transform().LocalEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(copy->Names, settings->Names);
}

TEST_F(TemplateTest, ABrokenTemplateCreatesNothingAndSaysWhy) {
    struct Case {
        const char* json;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"name": "x", "components": [{"type": "Nope"}]})", "no component type \"Nope\""},
        {R"({"name": "x", "components": [{"type": "Settings", "Speed": "fast"}]})", "expected a number"},
        {R"({"name": "x", "components": [{"type": "Settings", "Target": "Missing"}]})", "Missing"},
        {R"({"name": "x", "components": [{"type": "Settings", "Bogus": 1}]})", "no field \"Bogus\""},
        {R"({"name": "x", "children": [{"name": "y", "colour": 1}]})", "unknown key \"colour\""},
        {R"({"name": "x", "children": [{"template": "Loop"}]})", "nest too deep"},
    };
    const auto folder = std::filesystem::temp_directory_path() / "korvel-template-test";
    std::filesystem::create_directories(folder);
    // Loop.json contains itself, so expanding it would never end without a depth limit. The
    // temporary stream closes at the end of this statement, which puts the text on disk before the
    // template is read.
    std::ofstream(folder / "Loop.json") << R"({"name": "loop", "children": [{"template": "Loop"}]})";
    Resources::AddRoot(folder);
    for (const Case& c : cases) {
        auto parsed = Template::Parse(c.json, "broken.json");
        // These cases are all well-formed JSON and pass Parse; their mistakes only come out in
        // Instantiate.
        ASSERT_TRUE(parsed) << parsed.Error();
        auto built = scene.Instantiate(**parsed);
        ASSERT_FALSE(built) << c.json;
        EXPECT_NE(built.Error().find("broken.json"), std::string::npos) << built.Error();
        EXPECT_NE(built.Error().find(c.reason), std::string::npos) << built.Error();
        // Also covers failures deep in the tree: when child "y" is refused, its parent "x" must
        // not remain either.
        EXPECT_EQ(scene.ObjectCount(), 0u) << c.json;
    }
    EXPECT_FALSE(Template::Parse("{\"name\": ", "cut.json")) << "truncated JSON";
    std::filesystem::remove_all(folder);
}

TEST_F(TemplateTest, NestedTemplatesTakeTheNodesOwnKeys) {
    const auto folder = std::filesystem::temp_directory_path() / "korvel-nested-test";
    std::filesystem::create_directories(folder / "Generic");
    std::ofstream(folder / "Generic" / "Button.json")
        << R"({"name": "Button", "components": [{"type": "Settings", "Speed": 4}],
              "children": [{"name": "Label"}]})";
    Resources::AddRoot(folder);
    auto parsed = Template::Parse(
        R"({"name": "menu", "children": [{"template": "Generic/Button", "name": "Ok", "position": [0, 2, 0],
            "children": [{"name": "Icon"}]}]})",
        "menu.json");
    auto root = scene.Instantiate(**parsed);
    ASSERT_TRUE(root) << root.Error();
    // Finding the child as "Ok" shows that the node's own name replaces "Button" from the file.
    Transform* ok = (*root)->transform().Find("Ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->LocalPosition(), Vector3(0, 2, 0));
    // The node says nothing about components, so the 4 comes from the nested file.
    EXPECT_FLOAT_EQ(ok->gameObject().GetComponent<Settings>()->Speed, 4);
    // Children are added together rather than replaced: Label comes from the file and Icon from
    // the node.
    EXPECT_NE(ok->Find("Label"), nullptr);
    EXPECT_NE(ok->Find("Icon"), nullptr);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace korvel::testing
