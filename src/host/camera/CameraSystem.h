#pragma once

#include "base/Result.h"
#include "engine/ar/ArTypes.h"
#include "engine/scene/Engine.h"
#include "host/CameraControl.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace korvel {

class Phone;
class PictureSource;
class VirtualRoom;
struct CameraPicture;

/// The phone's back camera on a desktop, as the engine's system that runs after the Phone: each
/// frame, while the app has the camera running, it hands the newest picture of its source to the
/// phone's camera interface. Sources: the virtual room ("room", the default), a V4L2 webcam
/// ("/dev/video0") or a picture or video file. In the room it also plays the AR service (the
/// device's pose and the planes found so far) and turns the phone's motion sensors with the view.
/// A source that fails or stops gives a message (CameraDevice::Problem), not a crash.
///
/// Room keys (from the window through Phone::Navigation): W A S D walk, the right mouse button
/// held looks around, 1 to 8 glide to the sample targets (RoomKeysHelp()).
class CameraSystem final : public EngineSystem, public CameraControl {
public:
    struct Options {
        std::string source = "room";
        /// The sample dataset folder that the room prints its targets from.
        std::filesystem::path samples;
        /// Whether the platform's AR service is installed (the device file's "arService").
        bool arService = true;
        /// Print the targets in the room.
        bool printTargets = true;
        /// A video file shows exactly the picture due at each frame's time, waiting for its
        /// decoder (korvel-drive), rather than the last one decoded in time.
        bool exactVideo = false;
    };

    /// `phone` may be null (tests): then the room keeps its own orientation.
    CameraSystem(Engine& engine, Phone* phone, Options options);
    ~CameraSystem() override;

    /// Switches to `source`. One that cannot be opened fails with the reason and leaves the source
    /// shown now (at the start, when there is none, the camera gives the reason as its problem).
    Status SetSource(std::string_view source) override;
    Status Look(std::string_view target) override;
    const std::string& Source() const { return source; }

    void FrameStart() override;

    // The room's navigation, for tests; the window's comes through Phone::Navigation.
    /// Walking pace with a movement key held, metres a second.
    static constexpr float WalkingSpeed = 1.0f;
    /// How far a pixel of mouse movement turns the view, degrees.
    static constexpr float LookDegreesPerPixel = 0.2f;

    /// Movement keys held: x to the right, y forward, in metres a second.
    void SetWalking(Vector2 metresPerSecond) { walking = metresPerSecond; }
    /// Turns the view by mouse movement in degrees (yaw right, pitch down).
    void TurnBy(float yawDegrees, float pitchDegrees);
    /// Glides to the n-th target of the room (0-based, in RoomTargetNames order).
    void GlideToTarget(int index);
    /// The room's keys, as lines for --help and the overlay.
    static std::string RoomKeysHelp();
    /// poster, marker, can, cloud, farm, tasks, soccer.
    static const std::vector<std::string>& RoomTargetNames();

    /// The room, once it was made (the room source).
    VirtualRoom* Room() const { return room.get(); }
    /// The camera's pose in the room.
    ArPose RoomPose() const;
    /// Puts the camera there at once (tests).
    void SetRoomPose(const ArPose& pose);

    /// Seconds the last frame spent making the camera's picture (the room's drawing, a copy of
    /// the source's): the phone's camera, not the app's work.
    double CameraSeconds() const { return cameraSeconds; }

private:
    Result<std::unique_ptr<PictureSource>> Open(std::string_view source) const;
    void ShowPicture();
    Status MakeRoom();
    void RunRoom(float seconds);
    void SetRotation(Quaternion rotation);

    Engine& engine;
    Phone* phone;
    Options options;
    std::string source;
    std::unique_ptr<VirtualRoom> room;
    std::unique_ptr<PictureSource> pictures;
    Vector3 position{0};
    /// Degrees; used when there is no phone whose device pose holds the orientation.
    float yaw = 0;
    float pitch = 0;
    Vector2 walking{0};
    struct Glide {
        ArPose from;
        ArPose to;
        float elapsed = 0;
        float duration = 0.6f;
    };
    std::optional<Glide> glide;
    /// The last picture handed on, of any source: ids go on increasing across a switch, so that
    /// the tracker takes the new source's first picture as the next frame.
    std::uint64_t pictureId = 0;
    /// The id of the first delivery of the source picture now shown (see CameraPicture::pixelsId).
    std::uint64_t sourcePixelsId = 0;
    /// The source's own picture that was handed on last (a source numbers its pictures itself).
    std::shared_ptr<const CameraPicture> lastSourcePicture;
    /// The problem last written to the log.
    std::string reportedProblem;
    double cameraSeconds = 0;
};

} // namespace korvel
