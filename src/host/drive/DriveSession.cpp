/*
 * Turns one text command into actions on the running app and a one-line JSON reply. Execute splits
 * the line and Run dispatches it; the handlers feed fingers, keys or camera changes to the app,
 * and those that need the app to react advance it through Step. Time in the app moves in fixed
 * steps, while frame costs and the settle limit are measured on the real clock. Commands and
 * replies count rows from the top, the engine from the bottom, so points are flipped on the way in
 * and out. The number of fingers held and the frame statistics carry over between commands.
 */
#include "host/drive/DriveSession.h"

#include "base/Clock.h"
#include "base/Text.h"
#include "engine/ar/ArSession.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Inspection.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "host/AudioDevice.h"
#include "host/CameraControl.h"
#include "host/Phone.h"
#include "host/SteppedClock.h"
#include "host/camera/CameraSystem.h"
#include "host/camera/VirtualRoom.h"
#include "platform/Files.h"
#include "platform/PendingWork.h"
#include "platform/phone/Application.h"
#include "platform/phone/Screen.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace korvel {
namespace {

/// Where an object shows: as the UI toolkit or another locator places it, else its origin
/// through the main camera when that lies in front of it.
std::optional<Vector2> PlaceOnScreen(const GameObject& object) {
    if (auto point = Inspection::ScreenPointOf(object)) {
        return point;
    }
    const Camera* camera = Camera::Main();
    if (!camera) {
        return std::nullopt;
    }
    // The returned z is compared with the near plane: a point behind the camera can still project
    // to plausible x and y, and would otherwise be taken for a visible place.
    const Vector3 point = camera->WorldToScreenPoint(object.transform().Position());
    if (point.z < camera->NearClipPlane || !std::isfinite(point.x) || !std::isfinite(point.y)) {
        return std::nullopt;
    }
    return Vector2(point.x, point.y);
}

// Source ids of the driver's fingers, apart from the window's.
constexpr std::int64_t TouchSource = 1000;
// Separate from the touch fingers, which take 1000 and 1001, so a tap can be made while those stay
// down and does not disturb their count.
constexpr std::int64_t TapSource = 2000;

// Keeps four decimals, so replies stay short: 0.123456 becomes 0.1235.
double Rounded(double value) {
    return std::round(value * 1e4) / 1e4;
}

OrderedJson Vector(Vector3 value) {
    return OrderedJson::array({Rounded(value.x), Rounded(value.y), Rounded(value.z)});
}

OrderedJson Summary(const FrameStats::Summary& summary) {
    return OrderedJson{
        {"p50", Rounded(summary.p50)}, {"p99", Rounded(summary.p99)}, {"max", Rounded(summary.max)}};
}

// Zero is allowed: "step 0" runs nothing and just reports the current frame number.
Result<int> Count(std::string_view text) {
    auto count = Text::ParseInt(text);
    if (!count || *count < 0 || *count > 1'000'000) {
        return Failure{fmt::format("step wants a number of frames from 0 to 1000000, not \"{}\"", text)};
    }
    return *count;
}

} // namespace

// Keeps references, so all four objects must outlive the session.
DriveSession::DriveSession(Engine& engine, Phone& phone, SteppedClock& clock, AudioDevice& audio)
    : engine(engine), phone(phone), clock(clock), audio(audio) {}

// The clock, the engine and the audio each get the same 1/60 s, so 60 frames are one second of app
// time however long they really take. The costs are therefore read from the system clock, not from
// the stepped one.
void DriveSession::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        clock.Advance(FrameSeconds);
        const double start = SystemClock().MonotonicSeconds();
        engine.Frame(static_cast<float>(FrameSeconds));
        audio.Advance(FrameSeconds);
        const double end = SystemClock().MonotonicSeconds();
        const DrawEndMark* mark = engine.GetSystem<DrawEndMark>();
        // Both marks are clamped into this frame, the end also to no earlier than the start.
        // Stamps left from an earlier frame thus collapse to zero drawing time instead of a
        // negative or huge one. Without an end mark, drawing is taken to last until the frame's
        // end.
        const double drawStart = std::clamp(phone.DrawStartedAt(), start, end);
        const double drawEnd = mark ? std::clamp(mark->At(), drawStart, end) : end;
        const double drawMs = (drawEnd - drawStart) * 1000;
        // The phone's camera and its recognition are not the app's main-thread work.
        double cameraMs = 0;
        if (const CameraSystem* cameras = engine.GetSystem<CameraSystem>()) {
            cameraMs += cameras->CameraSeconds() * 1000;
        }
        if (const ArSession* session = engine.GetSystem<ArSession>()) {
            cameraMs += session->TrackingSeconds() * 1000;
        }
        // What remains after drawing and camera work is the app's main-thread time: a 10 ms frame
        // with 3 ms of drawing and 2 ms of camera work counts 5 ms. The floor at zero covers parts
        // that add up to more than the whole.
        stats.Add(std::max(0.0, (end - start) * 1000 - drawMs - cameraMs), drawMs);
    }
}

// Splits at the first blank only, so blanks inside the argument survive: "type two words" gives
// the command "type" and the argument "two words". Blanks around the line and the argument are
// trimmed.
std::string DriveSession::Execute(std::string_view line) {
    const std::string_view trimmed = Text::Trim(line);
    const std::size_t space = trimmed.find_first_of(" \t");
    const std::string_view command = trimmed.substr(0, space);
    const std::string_view argument =
        space == std::string_view::npos ? "" : Text::Trim(trimmed.substr(space));
    // A standard exception from a handler becomes an ordinary error reply, so one failing command
    // does not end the session. The frames it had already run stay run.
    Result<OrderedJson> answer = [&]() -> Result<OrderedJson> {
        try {
            return Run(command, argument);
        } catch (const std::exception& error) {
            return Failure{fmt::format("{} failed: {}", command, error.what())};
        }
    }();
    OrderedJson reply;
    if (answer) {
        reply["ok"] = true;
        // The handler's fields are moved in behind "ok", in the order in which the handler wrote
        // them.
        for (auto& [key, value] : answer->items()) {
            reply[key] = std::move(value);
        }
    } else {
        reply["ok"] = false;
        reply["error"] = answer.Error();
    }
    // Indent -1 keeps the reply on one line. Names and texts from the app may hold invalid UTF-8,
    // which is replaced here; by default dump would throw, and this call is outside the try above.
    return reply.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Compares the command with each known name, case-sensitively. Arguments are checked before
// anything is done to the app, so a malformed command costs no frame. The three helpers hold the
// common checks and the usual reply, the frame number after stepping.
Result<OrderedJson> DriveSession::Run(std::string_view command, std::string_view argument) {
    auto noArgument = [&]() -> Status {
        if (!argument.empty()) {
            return Failure{fmt::format("{} takes no argument", command)};
        }
        return {};
    };
    auto wants = [&](std::string_view what) -> Status {
        if (argument.empty()) {
            return Failure{fmt::format("{} wants {}", command, what)};
        }
        return {};
    };
    auto stepped = [&](int frames) -> Result<OrderedJson> {
        Step(frames);
        return OrderedJson{{"frame", Time::FrameCount()}};
    };

    if (command == "step") {
        auto frames = Count(argument);
        if (!frames) {
            return Failure{frames.Error()};
        }
        return stepped(*frames);
    }
    if (command == "settle") {
        if (Status none = noArgument(); !none) {
            return Failure{none.Error()};
        }
        return Settle();
    }
    if (command == "camera" || command == "look") {
        if (Status given = wants(command == "camera" ? "a source" : "a target"); !given) {
            return Failure{given.Error()};
        }
        // Looked up on each command rather than kept, so a missing camera system is reported as an
        // error here.
        CameraControl* camera = CameraControl::Current();
        if (!camera) {
            return Failure{fmt::format("{}: no camera system is running to take it", command)};
        }
        Status done = command == "camera" ? camera->SetSource(argument) : camera->Look(argument);
        if (!done) {
            return Failure{done.Error()};
        }
        return stepped(1);
    }
    if (command == "touch") {
        return Touch(argument);
    }
    if (command == "release") {
        if (Status none = noArgument(); !none) {
            return Failure{none.Error()};
        }
        for (int i = 0; i < fingersDown; ++i) {
            phone.Pointers().FingerUp(TouchSource + i);
        }
        // Has to be reset together with the lifts: otherwise the next touch would move fingers
        // that are no longer down instead of putting them down.
        fingersDown = 0;
        phone.Pointers().ReleaseAll();
        return stepped(1);
    }
    if (command == "tap") {
        const auto parts = Text::Split(argument, ' ', true);
        if (parts.size() != 2) {
            return Failure{"tap wants X Y"};
        }
        auto point = ScreenPoint(parts[0], parts[1]);
        if (!point) {
            return Failure{point.Error()};
        }
        return Tap(*point);
    }
    if (command == "click") {
        if (Status given = wants("the text or name of a control"); !given) {
            return Failure{given.Error()};
        }
        return Click(argument);
    }
    if (command == "type") {
        if (Status given = wants("a text"); !given) {
            return Failure{given.Error()};
        }
        phone.Keys().Type(argument);
        return stepped(1);
    }
    if (command == "back") {
        if (Status none = noArgument(); !none) {
            return Failure{none.Error()};
        }
        phone.Keys().KeyDown(KeyCode::Escape);
        // The key is held through a whole frame, so code that polls its state can see it down
        // before the release arrives in the next frame. The reply carries the number of the second
        // frame.
        Step(1);
        phone.Keys().KeyUp(KeyCode::Escape);
        return stepped(1);
    }
    if (command == "link") {
        if (Status given = wants("an address"); !given) {
            return Failure{given.Error()};
        }
        Application::ActivateDeepLink(std::string(argument));
        return stepped(1);
    }
    if (command == "pause" || command == "resume") {
        if (Status none = noArgument(); !none) {
            return Failure{none.Error()};
        }
        phone.SetPaused(command == "pause");
        return stepped(1);
    }
    if (command == "shot") {
        if (Status given = wants("a file name"); !given) {
            return Failure{given.Error()};
        }
        return Shot(argument);
    }
    if (command == "dump") {
        return Dump(argument);
    }
    if (command == "stats") {
        if (Status none = noArgument(); !none) {
            return Failure{none.Error()};
        }
        return Stats();
    }
    if (command == "sound") {
        if (Status none = noArgument(); !none) {
            return Failure{none.Error()};
        }
        return Sound();
    }
    if (command.empty()) {
        return Failure{"empty command"};
    }
    return Failure{
        fmt::format("unknown command \"{}\" (known: step, settle, camera, look, touch, release, tap, "
                    "click, type, back, link, pause, resume, shot, dump, stats, sound)",
                    command)};
}

// Parses a screenshot point and flips it to the screen's axes. On a screen 640 pixels high, "10 0"
// becomes (10, 639) and "10 639" becomes (10, 0).
Result<Vector2> DriveSession::ScreenPoint(std::string_view xText, std::string_view yText) const {
    auto x = Text::ParseFloat(xText);
    auto y = Text::ParseFloat(yText);
    if (!x || !y) {
        return Failure{fmt::format("\"{} {}\" is not a point in pixels", xText, yText)};
    }
    const int width = Screen::Width(), height = Screen::Height();
    // The width and height themselves are already outside: with a width of 480, the last column is
    // 479.
    if (*x < 0 || *y < 0 || *x >= width || *y >= height) {
        return Failure{fmt::format("{} {} lies outside the {}x{} screen", xText, yText, width, height)};
    }
    // Screenshot rows run from the top; the screen's from the bottom.
    return Vector2(*x, static_cast<float>(height) - 1 - *y);
}

// The inverse of the flip in ScreenPoint, used for points in replies, so a reported place can be
// given back to tap or touch as it is.
Vector2 DriveSession::ToShot(Vector2 screenPoint) const {
    return {screenPoint.x, static_cast<float>(Screen::Height()) - 1 - screenPoint.y};
}

// States which fingers are down from now on, and works out the changes from the count held before.
// Fingers are told apart by their place in the command, so the first point belongs to the same
// finger each time.
Result<OrderedJson> DriveSession::Touch(std::string_view argument) {
    const auto parts = Text::Split(argument, ' ', true);
    if (parts.size() != 2 && parts.size() != 4) {
        return Failure{"touch wants X Y or X Y X Y"};
    }
    std::vector<Vector2> points;
    // All points are parsed before any finger changes, so a bad second point leaves the held
    // fingers as they were.
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        auto point = ScreenPoint(parts[i], parts[i + 1]);
        if (!point) {
            return Failure{point.Error()};
        }
        points.push_back(*point);
    }
    const int count = static_cast<int>(points.size());
    // Example: with two fingers down, "touch 20 10" makes count 1, so finger 1001 is lifted and
    // finger 1000 moves to the new point. Going from one to two moves 1000 and puts 1001 down.
    for (int i = count; i < fingersDown; ++i) {
        phone.Pointers().FingerUp(TouchSource + i);
    }
    for (int i = 0; i < count; ++i) {
        i < fingersDown ? phone.Pointers().FingerMove(TouchSource + i, points[i])
                        : phone.Pointers().FingerDown(TouchSource + i, points[i]);
    }
    fingersDown = count;
    Step(1);
    return OrderedJson{{"frame", Time::FrameCount()}};
}

// Down and up fall into separate frames, so the app gets a frame with the finger on the screen.
// The reply gives the point in screenshot pixels, which tells a caller of click where it landed.
Result<OrderedJson> DriveSession::Tap(Vector2 screenPoint) {
    phone.Pointers().FingerDown(TapSource, screenPoint);
    Step(1);
    phone.Pointers().FingerUp(TapSource);
    Step(1);
    const Vector2 shot = ToShot(screenPoint);
    return OrderedJson{{"frame", Time::FrameCount()},
                       {"at", OrderedJson::array({Rounded(shot.x), Rounded(shot.y)})}};
}

// Looks for a control by its text first and falls back to an object's name. Both ways end in a tap
// at a point, so whatever lies on top there receives it.
Result<OrderedJson> DriveSession::Click(std::string_view text) {
    std::optional<Vector2> point = Inspection::FindControl(text);
    if (!point) {
        // The topmost object of that name: the last one drawn, in hierarchy order.
        GameObject* named = nullptr;
        // Held in a std::function so that it can call itself. It visits parents before children
        // and overwrites earlier matches, so among objects of the same name the last one visited
        // wins. An inactive object ends the walk for its whole subtree.
        std::function<void(Transform&)> visit = [&](Transform& at) {
            if (!at.gameObject().ActiveInHierarchy()) {
                return;
            }
            if (at.gameObject().Name() == text) {
                named = &at.gameObject();
            }
            for (Transform* child : at.Children()) {
                visit(*child);
            }
        };
        for (Transform* root : engine.GetScene().Roots()) {
            visit(*root);
        }
        if (!named) {
            return Failure{fmt::format("click: nothing on the screen shows or is named \"{}\"", text)};
        }
        point = PlaceOnScreen(*named);
        if (!point) {
            return Failure{fmt::format("click: \"{}\" has no place on the screen", text)};
        }
    }
    const Vector2 at = *point;
    // A control or object can be found and still be placed outside the visible area; the limits
    // are the same as for a typed point.
    if (at.x < 0 || at.y < 0 || at.x >= Screen::Width() || at.y >= Screen::Height()) {
        return Failure{fmt::format("click: \"{}\" lies off the screen", text)};
    }
    return Tap(at);
}

// Runs at least one frame before looking at the pending work, so work started by the previous
// command's effects can show up first. The limit is real time and is checked after a frame, so the
// frame count varies between runs and a slow frame may pass the limit.
Result<OrderedJson> DriveSession::Settle() {
    const double start = SystemClock().MonotonicSeconds();
    int frames = 0;
    do {
        Step(1);
        ++frames;
        if (PendingWork::Count() == 0) {
            return OrderedJson{{"frame", Time::FrameCount()}, {"frames", frames}};
        }
    } while (SystemClock().MonotonicSeconds() - start < SettleSeconds);
    return Failure{fmt::format("settle: still pending after {} s ({} frames): {}", SettleSeconds, frames,
                               PendingWork::Describe())};
}

// Runs no frame of its own: it captures the screen as the commands before it left it. The file is
// written only after both reading back and encoding have succeeded.
Result<OrderedJson> DriveSession::Shot(std::string_view file) {
    if (!captureScreen) {
        return Failure{"shot: nothing draws the screen (no renderer)"};
    }
    auto image = captureScreen();
    if (!image) {
        return Failure{fmt::format("shot: {}", image.Error())};
    }
    auto png = ImageCodec::EncodePng(*image);
    if (!png) {
        return Failure{fmt::format("shot: {}", png.Error())};
    }
    if (Status written = Files::Replace(std::filesystem::path(std::string(file)), *png); !written) {
        return Failure{fmt::format("shot: {}", written.Error())};
    }
    return OrderedJson{{"file", std::string(file)}, {"width", image->width}, {"height", image->height}};
}

Result<OrderedJson> DriveSession::Dump(std::string_view wanted) const {
    OrderedJson objects = OrderedJson::array();
    std::function<void(const Transform&, const std::string&)> visit = [&](const Transform& at,
                                                                          const std::string& parentPath) {
        const GameObject& object = at.gameObject();
        // Returning here also leaves out everything below the object.
        if (object.Layer() == VirtualRoom::Layer) {
            // The desktop's room is the camera's world, not the app's scene.
            return;
        }
        const std::string path = parentPath.empty() ? object.Name() : parentPath + "/" + object.Name();
        // With a path wanted, only that object and those under it, and only the way down to it.
        const bool inside = wanted.empty() || path == wanted || path.starts_with(std::string(wanted) + "/");
        // For the path "A/B", object "A" is not listed but is walked through, since "A/B" starts
        // with "A/". "A/B" and "A/B/C" are listed, while "A/BC" is skipped: the slash in the
        // comparison keeps names that merely begin alike apart.
        if (!inside && !wanted.starts_with(path + "/")) {
            return;
        }
        if (inside) {
            objects.push_back(Describe(object, path));
        }
        for (const Transform* child : at.Children()) {
            visit(*child, path);
        }
    };
    for (const Transform* root : engine.GetScene().Roots()) {
        visit(*root, "");
    }
    // An empty result is an error only when a path was asked for; an empty scene gives an empty
    // list. Siblings with the same name share a path and are all listed.
    if (!wanted.empty() && objects.empty()) {
        return Failure{fmt::format("dump: no object at \"{}\"", wanted)};
    }
    return OrderedJson{{"objects", std::move(objects)}};
}

OrderedJson DriveSession::Describe(const GameObject& object, const std::string& path) const {
    const Transform& at = object.transform();
    OrderedJson components = OrderedJson::array();
    for (const Component* component : object.Components()) {
        components.push_back(ShortTypeName(*component));
    }
    OrderedJson entry{{"name", object.Name()},
                      {"path", path},
                      {"active", object.ActiveInHierarchy()},
                      {"components", components},
                      {"position", Vector(at.Position())},
                      {"scale", Vector(at.LossyScale())}};
    // Inactive objects are still described, but without a place on the screen: "screen" is present
    // as null, whereas "text" is left out entirely when the object shows none.
    const auto screen = object.ActiveInHierarchy() ? PlaceOnScreen(object) : std::nullopt;
    if (screen) {
        const Vector2 shot = ToShot(*screen);
        entry["screen"] = OrderedJson::array({Rounded(shot.x), Rounded(shot.y)});
    } else {
        entry["screen"] = nullptr;
    }
    if (auto text = Inspection::ShownText(object)) {
        entry["text"] = *text;
    }
    return entry;
}

OrderedJson DriveSession::Stats() {
    OrderedJson answer{{"frames", stats.Frames()},
                       {"main_ms", Summary(stats.Main())},
                       {"draw_ms", Summary(stats.Drawing())}};
    // Cleared once the summary has been built, so each call covers the frames since the one
    // before.
    stats.Clear();
    return answer;
}

/// The loudness of the mix's last 4096 frames (85 ms), both channels: what a listener hears.
OrderedJson DriveSession::Sound() const {
    constexpr std::size_t window = 4096;
    std::array<float, window> samples{};
    double sum = 0;
    float peak = 0;
    // Both channels go into one sum and one peak, with the buffer reused for the second.
    for (int channel = 0; channel < 2; ++channel) {
        Audio::GetOutputData(samples, channel);
        for (float sample : samples) {
            sum += static_cast<double>(sample) * sample;
            peak = std::max(peak, std::abs(sample));
        }
    }
    // Divides by the 8192 samples of both channels. A steady 0.5 in one channel and silence in the
    // other give sqrt(1024 / 8192) = 0.3536, with a peak of 0.5.
    const double rms = std::sqrt(sum / (2.0 * window));
    return OrderedJson{{"peak", std::round(peak * 1e4) / 1e4}, {"rms", std::round(rms * 1e4) / 1e4}};
}

} // namespace korvel
