#pragma once

#include "base/Json.h"
#include "base/Maths.h"
#include "base/Result.h"
#include "host/drive/FrameStats.h"
#include "platform/Image.h"

#include <functional>
#include <string>
#include <string_view>

namespace korvel {

using OrderedJson = nlohmann::ordered_json;

class AudioDevice;
class Engine;
class GameObject;
class Phone;
class SteppedClock;

/// korvel-drive's commands over a running app: one command line in, one JSON object out. A
/// frame is 1/60 s of app time. Coordinates are screenshot pixels from the top-left.
///
///   step N                 N frames
///   settle                 frames until nothing is pending, for at most 10 s of real time
///   camera SOURCE          change the camera source (through the running CameraControl)
///   look NAME              in the room, aim at a target or at "floor"
///   touch X Y [X Y]        these fingers are now down; one frame
///   release                all fingers lifted; one frame
///   tap X Y                a short touch there: down for a frame, up the next
///   click TEXT             a tap on the topmost visible control with that text or object name
///   type TEXT              text typed; one frame
///   back                   the back key: down for a frame, up the next
///   link URL               a deep link arrives; one frame
///   pause, resume          the app's lifecycle; one frame
///   shot FILE              the screen as PNG, rows from the top
///   dump                   the scene's objects
///   stats                  frame times since the last stats
class DriveSession {
public:
    DriveSession(Engine& engine, Phone& phone, SteppedClock& clock, AudioDevice& audio);

    /// The answer to one command line, as one line of JSON: {"ok": true, ...} or
    /// {"ok": false, "error": "..."}.
    std::string Execute(std::string_view line);

    /// Runs `frames` frames of 1/60 s.
    void Step(int frames);

    /// Reads the screen back, rows from the top; unset until a renderer provides it.
    std::function<Result<Image>()> captureScreen;

    static constexpr double FrameSeconds = 1.0 / 60.0;
    static constexpr double SettleSeconds = 10;

private:
    Result<OrderedJson> Run(std::string_view command, std::string_view argument);
    Result<Vector2> ScreenPoint(std::string_view x, std::string_view y) const;
    Vector2 ToShot(Vector2 screenPoint) const;
    Result<OrderedJson> Touch(std::string_view argument);
    Result<OrderedJson> Tap(Vector2 screenPoint);
    Result<OrderedJson> Click(std::string_view text);
    Result<OrderedJson> Settle();
    Result<OrderedJson> Shot(std::string_view file);
    /// The scene's objects; with a path, that object and those under it.
    Result<OrderedJson> Dump(std::string_view wanted) const;
    OrderedJson Describe(const GameObject& object, const std::string& path) const;
    OrderedJson Stats();
    OrderedJson Sound() const;

    Engine& engine;
    Phone& phone;
    SteppedClock& clock;
    AudioDevice& audio;
    FrameStats stats;
    int fingersDown = 0;
};

} // namespace korvel
