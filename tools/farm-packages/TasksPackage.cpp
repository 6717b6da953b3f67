/*
 * Builds one farm-art package in memory: a map of generated files whose "Tasks.json" entry
 * describes a scene tree with the character, its tasks and a popup. Small helpers and lambdas add
 * materials, clips, sounds and icons to the shared `files` object and hand back strings that the
 * scene then uses as references. Components find other objects through slash-separated paths of
 * object names, so names and nesting in the tree must agree with those strings. The tree is put
 * together from the leaves up and is serialised last.
 */
#include "Packages.h"
#include "Templates.h"

#include <cmath>
#include <numbers>

namespace farm_art {
namespace {

constexpr double Tau = 2 * std::numbers::pi;

/// The character, a round orange friend with a blue hat, as one pose of its own.
std::vector<Json> Figure(const std::string& m) {
    // `m` is glued straight onto the material file name, so it must end in a slash: "Materials/"
    // gives "Materials/orange.mat". The four colours used here must also be in the material loop
    // of TasksPackage. The eyes and smile sit at positive z, which makes that the front, and the
    // arms mirror each other by flipping the sign of both x and the roll angle.
    return {Part("Body", "cylinder", m + "orange.mat", {0, 0.09f, 0}, {0.14f, 0.18f, 0.14f}),
            Part("Head", "sphere", m + "orange.mat", {0, 0.24f, 0}, {0.17f, 0.17f, 0.17f}),
            Part("EyeL", "sphere", m + "black.mat", {-0.035f, 0.26f, 0.075f}, {0.028f, 0.036f, 0.02f}),
            Part("EyeR", "sphere", m + "black.mat", {0.035f, 0.26f, 0.075f}, {0.028f, 0.036f, 0.02f}),
            Part("Smile", "box", m + "darkred.mat", {0, 0.215f, 0.08f}, {0.05f, 0.012f, 0.01f}),
            Part("Hat", "cone", m + "blue.mat", {0, 0.35f, 0}, {0.12f, 0.1f, 0.12f}),
            Part("ArmL", "box", m + "orange.mat", {-0.09f, 0.12f, 0}, {0.03f, 0.1f, 0.03f}, {0, 0, -20}),
            Part("ArmR", "box", m + "orange.mat", {0.09f, 0.12f, 0}, {0.03f, 0.1f, 0.03f}, {0, 0, 20})};
}

/// One shown object of the character: the figure moving by `clip`, speaking `voice`.
Json Pose(Files& files, const std::string& name, const std::string& clip, const std::string& voice) {
    // The parts hang under a child called "Figure" because the clips address their channel by that
    // name; renaming it here alone would leave the animations without a target. Moving the child
    // also leaves the pose object's own transform at zero. `name` serves both the object and its
    // controller, so it should differ between poses.
    Json pose = Object(name, {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                       {{{"type", "Animator"}, {"Controller", Controller(files, name, {{"play", clip}})}},
                        {{"type", "AudioSource"}, {"Clip", voice}, {"PlayOnAwake", false}}},
                       {Object("Figure", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {}, Figure("Materials/"))});
    // All poses stand at the same origin with the same figure, so they start inactive; with
    // several active at once the bodies would overlap.
    return Inactive(pose);
}

// Extends a Pose with the task data, so a task has a figure, motion and voice of its own like the
// other poses. `index` ends up in the object name, the icon name and the "Index" field: 2 gives
// "Task2" and "task2". The object name must match an entry in the character's "TaskComponents"
// list, so a new task needs a new path there too.
Json TaskObject(Files& files, int index, const std::string& title, const std::string& text,
                const std::string& ending, Rgb titleColour, Rgb bodyColour, const std::string& clip,
                const std::string& voice) {
    Json task = Pose(files, "Task" + std::to_string(index), clip, voice);
    // Appended after Pose has finished, next to the Animator and AudioSource already in the array.
    // The colours come in as three channels and get an alpha of 1 here.
    task["components"].push_back(
        {{"type", "PlunLandTaskComponent"},
         {"TaskIcon", Icon(files, "task" + std::to_string(index), titleColour, {1, 1, 1})},
         {"TitleBGColor", {titleColour[0], titleColour[1], titleColour[2], 1}},
         {"BodyBGColor", {bodyColour[0], bodyColour[1], bodyColour[2], 1}},
         {"Task",
          {{"Index", index},
           {"Title", title},
           {"Text", text},
           {"EndingText", ending},
           {"PopupTime", 3},
           {"PredefinedItemID", ""}}}});
    return task;
}

} // namespace

Files TasksPackage() {
    Files files;
    AddShapes(files);
    // These names become part of the material paths written in Figure and on the stage, so
    // renaming a colour means changing those strings as well. "cream" is used by the stage alone.
    for (const auto& [name, colour] :
         std::vector<std::pair<std::string, Rgb>>{{"orange", {0.98f, 0.55f, 0.15f}},
                                                  {"black", {0.08f, 0.08f, 0.08f}},
                                                  {"darkred", {0.52f, 0.1f, 0.1f}},
                                                  {"blue", {0.25f, 0.35f, 0.85f}},
                                                  {"cream", {0.98f, 0.92f, 0.75f}}}) {
        Material(files, name, colour);
    }
    // Three keys, with the last equal to the first, so the loop closes without a jump. For "cheer"
    // (0.08, 0.5) the figure is at 0, reaches 0.08 at 0.25 s and is back at 0 at 0.5 s.
    const auto bounce = [&](const std::string& name, float height, float period) {
        return Clip(files, name, period, true,
                    {Channel("Figure", "position",
                             {{0, {0, 0, 0}}, {period / 2, {0, height, 0}}, {period, {0, 0, 0}}})});
    };
    // Rocks about z between the two extremes and starts at the negative one, not upright: "wave"
    // (12, 0.8) is at -12 degrees at 0 s, 12 at 0.4 s and -12 again at 0.8 s.
    const auto sway = [&](const std::string& name, float degrees, float period) {
        return Clip(
            files, name, period, true,
            {Channel("Figure", "rotation",
                     {{0, {0, 0, -degrees}}, {period / 2, {0, 0, degrees}}, {period, {0, 0, -degrees}}})});
    };
    // Same key pattern as `sway`, but about y, so the figure looks from side to side instead of
    // tilting.
    const auto turn = [&](const std::string& name, float degrees, float period) {
        return Clip(
            files, name, period, true,
            {Channel("Figure", "rotation",
                     {{0, {0, -degrees, 0}}, {period / 2, {0, degrees, 0}}, {period, {0, -degrees, 0}}})});
    };
    // Plays the notes one after another in slots of 0.22 s, so three notes last 0.66 s. `notes`
    // must not be empty, since the unsigned size() - 1 would wrap around. The sampler captures its
    // own copy of the list and does not depend on the parameter staying alive.
    const auto voice = [&](const std::string& name, std::vector<double> notes) {
        return Sound(files, name, 0.22 * notes.size(), [notes](double t) {
            // The slot number picks the note, and the time within the slot goes to Tone: at t =
            // 0.5, 0.5 / 0.22 is 2.27, so note 2 is used at local time 0.06. The min keeps a
            // sample at or past the very end on the last note instead of reading beyond the list.
            const auto i = std::min(notes.size() - 1, static_cast<std::size_t>(t / 0.22));
            return Tone(t - 0.22 * i, 0.2, notes[i], 0.28);
        });
    };
    // The frequency argument climbs with time, from 600 at the start to 870 at 0.3 s, unlike the
    // fixed notes of `voice`.
    const std::string reaction =
        Sound(files, "reaction", 0.3, [](double t) { return Tone(t, 0.3, 600 + 900 * t, 0.25); });

    // The paths start below the scene root, so "Character/Intro" names a child of this object, and
    // each one must match a pose built further down. "ReactionAudioSource" points at this object
    // itself, whose AudioSource holds the reaction sound; the poses carry their own voices.
    const Json character = Object(
        "Character", {0, 0, 0.05f}, {1, 1, 1}, {0, 0, 0},
        {{{"type", "PlunLandCharacterAnimations"},
          {"Intro", "Character/Intro"},
          {"IsTaskDone", {"Character/AskA", "Character/AskB"}},
          {"TaskDone", {"Character/Cheer"}},
          {"TaskNotDone", {"Character/Sad"}},
          {"TooSoon", {"Character/Puzzled"}},
          {"NoTaskAvailable", "Character/Sleepy"},
          {"TaskComponents", {"Character/Task0", "Character/Task1", "Character/Task2"}},
          {"ReactionAudioSource", "Character"}},
         {{"type", "AudioSource"}, {"Clip", reaction}, {"PlayOnAwake", false}}},
        {Pose(files, "Intro", sway("wave", 12, 0.8f), voice("hei", {523, 659, 784})),
         Pose(files, "AskA", turn("ask", 20, 1.2f), voice("joko", {440, 554, 659})),
         Pose(files, "AskB", sway("ask-sway", 8, 1.0f), voice("joko2", {494, 587, 740})),
         Pose(files, "Cheer", bounce("cheer", 0.08f, 0.5f), voice("jee", {523, 659, 784, 1046})),
         Pose(files, "Sad", sway("sad", 4, 2.0f), voice("voi", {392, 349, 311})),
         Pose(files, "Puzzled", turn("puzzled", 35, 1.6f), voice("hmm", {330, 349})),
         Pose(files, "Sleepy", sway("sleepy", 3, 3.0f), voice("zzz", {196, 185})),
         TaskObject(files, 0, "Istuta kukka", "Istuta kukka ruukkuun ja kastele se.",
                    "Hienoa! Tule kertomaan, kun kukka on istutettu.", {0.4f, 0.7f, 0.3f},
                    {0.93f, 0.98f, 0.9f}, bounce("task0", 0.03f, 0.7f), voice("tehtava0", {523, 587, 659})),
         TaskObject(files, 1, "Kerää roskat", "Kerää pihalta kymmenen roskaa roskikseen.",
                    "Kiitos! Kerro sitten, kun roskat on kerätty.", {0.3f, 0.5f, 0.85f}, {0.9f, 0.94f, 0.99f},
                    sway("task1", 10, 0.9f), voice("tehtava1", {587, 659, 698})),
         TaskObject(files, 2, "Auta naapuria", "Kysy naapurilta, voisitko auttaa jossain.",
                    "Ihanaa! Kerro, miten auttaminen meni.", {0.85f, 0.45f, 0.2f}, {0.99f, 0.94f, 0.88f},
                    turn("task2", 25, 1.1f), voice("tehtava2", {659, 698, 784}))});

    const std::array<float, 4> white = {1, 1, 1, 1}, ink = {0.12f, 0.12f, 0.12f, 1};
    // Buttons of the popup's lower row, each starting inactive on its own so they can be shown
    // separately. They are 300 wide, so centres 330 apart leave a gap of 30.
    const auto button = [&](const std::string& name, const std::string& caption,
                            std::array<float, 2> position, std::array<float, 4> colour,
                            const std::string& action) {
        return Inactive(
            ButtonObject(name, caption, {0.5f, 0}, position, {300, 110}, colour, {FarmButton(action)}));
    };
    // The popup's field strings repeat the object names used in its children, including "ToFarm"
    // behind "PlunLandButton". "Yes" and "No" are not inactive themselves; their parent
    // "TaskButtons" is, so switching that one object shows or hides the pair. "ToFarm" and
    // "InfoLink" share the position {330, 70}, so only one of them should be visible at a time.
    const Json popup = Inactive(Object(
        "Popup", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
        {Rect({0.5f, 0}, {0, 420}, {980, 640}),
         Image("", {0, 0, 0, 0}, false),
         {{"type", "PlunLandTaskPopup"},
          {"TitleIcon", "TaskCanvas/Popup/TitleBG/Icon"},
          {"TitleBG", "TaskCanvas/Popup/TitleBG"},
          {"BodyBG", "TaskCanvas/Popup/BodyBG"},
          {"DefaultTitleColor", {0.98f, 0.82f, 0.18f, 1}},
          {"DefaultBodyColor", {0.99f, 0.97f, 0.9f, 1}},
          {"DefaultTitleIcon", Icon(files, "star", {0.98f, 0.55f, 0.15f}, {0.98f, 0.82f, 0.18f})},
          {"TitleText", "TaskCanvas/Popup/TitleBG/Title"},
          {"Description", "TaskCanvas/Popup/BodyBG/Description"},
          {"TaskButtonsParent", "TaskCanvas/Popup/TaskButtons"},
          {"InfoButton", "TaskCanvas/Popup/Info"},
          {"ReplayButton", "TaskCanvas/Popup/Replay"},
          {"PlunLandButton", "TaskCanvas/Popup/ToFarm"},
          {"InfoLinkButton", "TaskCanvas/Popup/InfoLink"}}},
        {Object("BodyBG", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                {Rect({0.5f, 0.5f}, {0, 0}, {980, 460}), Image("", white)},
                {Object("Description", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                        {Rect({0.5f, 0.5f}, {0, 40}, {900, 300}), Text("", 46, ink)})}),
         Object("TitleBG", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                {Rect({0.5f, 1}, {0, -40}, {980, 120}), Image("", white)},
                {Object("Icon", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                        {Rect({0, 0.5f}, {70, 0}, {96, 96}), Image("", white, false)}),
                 Object("Title", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                        {Rect({0.5f, 0.5f}, {40, 0}, {760, 100}), Text("", 56, ink)})}),
         Inactive(Object("TaskButtons", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {Rect({0.5f, 0}, {0, 0}, {980, 10})},
                         {ButtonObject("Yes", "Kyllä", {0.5f, 0}, {-170, 240}, {300, 110},
                                       {0.45f, 0.8f, 0.35f, 1}, {FarmButton("TaskDoneYes")}),
                          ButtonObject("No", "Ei vielä", {0.5f, 0}, {170, 240}, {300, 110},
                                       {0.95f, 0.55f, 0.45f, 1}, {FarmButton("TaskDoneNo")})})),
         button("Info", "Info", {-330, 70}, {0.85f, 0.85f, 0.85f, 1}, "ToggleInfo"),
         button("Replay", "Uudestaan", {0, 70}, {0.98f, 0.82f, 0.18f, 1}, "ReplayTask"),
         button("ToFarm", "Farmille", {330, 70}, {0.45f, 0.8f, 0.35f, 1}, "OpenPlunLand"),
         button("InfoLink", "Lue lisää", {330, 70}, {0.6f, 0.75f, 0.95f, 1}, "InfoLink")}));
    // Matching on width alone (0) makes the canvas 1080 units wide on any screen, so the 980 wide
    // popup keeps 50 units free on each side while the height varies.
    const Json canvas =
        Object("TaskCanvas", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
               {{{"type", "RectTransform"}},
                {{"type", "Canvas"}, {"RenderMode", "ScreenSpaceOverlay"}, {"SortingOrder", 20}},
                {{"type", "CanvasScaler"},
                 {"ScaleMode", "ScaleWithScreenSize"},
                 {"ReferenceResolution", {1080, 1920}},
                 {"MatchWidthOrHeight", 0}},
                {{"type", "GraphicRaycaster"}}},
               {popup});
    // The root's children must keep the names "Character" and "TaskCanvas", as the component paths
    // begin with them.
    const Json root =
        Object("PlunLandTasks", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
               {{{"type", "PlunLandScanMain"},
                 {"TaskPopup", "TaskCanvas/Popup"},
                 {"PopupSetupDelay", 0.5},
                 {"Intro1Delay", 1.0},
                 {"Intro2Delay", 1.0},
                 {"Intro3Delay", 1.0},
                 {"Intro4Delay", 1.0},
                 {"TooSoonSeconds", 20},
                 {"UsePerDayLimit", false},
                 {"DebugInventory", false},
                 {"PredefinedItems",
                  {"crops", "recycler", "cow", "pig", "hen", "sunflower", "sheep", "gnome", "appletree"}},
                 {"MinAppVersion", 0}},
                {{"type", "PlunLandConfig"},
                 {"InfoText", "Tee tehtäviä, kerro niistä hahmolle ja avaa palkinnot farmillasi!"}}},
               {Part("Stage", "cylinder", "Materials/cream.mat", {0, 0.005f, 0.05f}, {0.5f, 0.01f, 0.5f}),
                character, canvas});
    // Written once the whole tree is complete; the argument 1 indents each level by one space.
    files["Tasks.json"] = root.dump(1);
    (void)Tau;
    return files;
}

} // namespace farm_art
