/*
 * Fills the phone's shared camera and AR state once per frame. FrameStart takes the navigation
 * input, then ShowPicture either draws the virtual room through RunRoom or copies the newest
 * picture of an opened source; both number their pictures from one counter. SetSource swaps the
 * source and resets the shared state that belonged to the previous one. The room is made when
 * first needed and kept across switches. With a phone, the orientation lives in its motion
 * sensors, where SetRotation writes it and RoomPose reads it.
 */
#include "host/camera/CameraSystem.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "host/Phone.h"
#include "host/camera/PictureSource.h"
#include "host/camera/VirtualRoom.h"
#include "platform/Image.h"
#include "platform/phone/ArService.h"
#include "platform/phone/CameraDevice.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <fstream>

namespace korvel {
namespace {

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

/// Yaw about +Y and pitch about the camera's X (degrees) of a rotation without roll.
Vector2 YawPitchOf(Quaternion rotation) {
    // Forward is +Z: looking along +X gives yaw 90, and a forward.y of 0.5 gives pitch -30, so a
    // positive pitch looks down.
    const Vector3 forward = rotation * Vector3(0, 0, 1);
    const float yaw = std::atan2(forward.x, forward.z) * Rad2Deg;
    // Rounding can carry forward.y slightly past 1, where asin gives NaN.
    const float pitch = -std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * Rad2Deg;
    return {yaw, pitch};
}

// Eases in and out: 0.25 gives 0.156, 0.5 gives 0.5, and anything past 1 stays at 1.
float SmoothStep(float t) {
    t = Mathf::Clamp01(t);
    return t * t * (3 - 2 * t);
}

} // namespace

CameraSystem::CameraSystem(Engine& engine, Phone* phone, Options options)
    : engine(engine), phone(phone), options(std::move(options)) {
    SetRoomPose(VirtualRoom::StartPose());
    // Set before SetSource, which replaces it for a webcam or a file. The member is read through
    // this-> because the parameter of the same name has been moved from.
    ArService::State().availability =
        this->options.arService ? ArAvailability::SupportedInstalled : ArAvailability::SupportedNotInstalled;
    if (Status set = SetSource(this->options.source); !set) {
        Log::Error("{}", set.Error());
    }
    CameraControl::Register(this);
}

CameraSystem::~CameraSystem() {
    CameraControl::Unregister(this);
}

// GlideToTarget indexes this order, 0 for poster to 7 for colouring. RoomKeysHelp spells out the
// same order as keys 1 to 8 and has to change with it.
const std::vector<std::string>& CameraSystem::RoomTargetNames() {
    static const std::vector<std::string> names{"poster", "marker", "can",    "cloud",
                                                "farm",   "tasks",  "soccer", "colouring"};
    return names;
}

std::string CameraSystem::RoomKeysHelp() {
    return "In the virtual room (--camera room, the default):\n"
           "  W A S D               walk\n"
           "  right mouse button    hold it and move the mouse to look around\n"
           "  1 to 8                glide to poster, marker, can, cloud, farm, tasks, soccer, colouring\n"
           "  F1                    show the room's keys again\n";
}

// Devices are told by their path, files by their first bytes and not their extension. Whatever is
// no known picture format is tried as a video.
Result<std::unique_ptr<PictureSource>> CameraSystem::Open(std::string_view wanted) const {
    const std::filesystem::path path(wanted);
    if (StartsWith(wanted, "/dev/")) {
        return OpenWebcam(path);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Failure{fmt::format("{}: no such picture, video or camera", wanted)};
    }
    std::string head(64, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than 64 bytes fills only part of the buffer; the zero padding is cut off
    // before sniffing.
    head.resize(static_cast<std::size_t>(in.gcount()));
    return ImageCodec::Sniff(head) != ImageFormat::Unknown ? OpenPictureFile(path)
                                                           : OpenVideoFile(path, options.exactVideo);
}

Status CameraSystem::SetSource(std::string_view wanted) {
    CameraDeviceState& camera = CameraDevice::State();
    std::unique_ptr<PictureSource> opened;
    if (wanted != "room") {
        Result<std::unique_ptr<PictureSource>> made = Open(wanted);
        if (!made) {
            // A source that cannot be opened leaves the one shown now; at the start there is none,
            // and the camera says why.
            if (source.empty()) {
                // pictures is still null here, so ShowPicture returns early and leaves this
                // problem standing.
                source = std::string(wanted);
                camera.problem = made.Error();
                // FrameStart logs a problem that differs from this one; the failure returned below
                // already carries the message.
                reportedProblem = camera.problem;
            }
            return Failure{made.Error()};
        }
        opened = std::move(*made);
    }
    pictures = std::move(opened);
    // Makes the new source's first picture count as new pixels, with a pixelsId of its own.
    lastSourcePicture = nullptr;
    source = std::string(wanted);
    camera.picture = nullptr;
    camera.problem.clear();
    reportedProblem.clear();
    // The room's phone has a torch, which lights the room; a webcam or a file has none.
    camera.hasTorch = pictures ? pictures->HasTorch() : true;
    // Only the room tracks the device; a webcam or a file has nothing the AR service could run on.
    ArServiceState& service = ArService::State();
    // RunRoom fills both again on the next frame if the room is the new source.
    service.tracking = false;
    service.planes.clear();
    if (pictures) {
        service.availability = ArAvailability::UnsupportedDeviceNotCapable;
    } else if (service.availability == ArAvailability::UnsupportedDeviceNotCapable) {
        service.availability =
            options.arService ? ArAvailability::SupportedInstalled : ArAvailability::SupportedNotInstalled;
    }
    return {};
}

// Only sets up a glide; RunRoom carries it out over the following frames. An unknown target fails
// before glide is assigned, so a glide under way goes on.
Status CameraSystem::Look(std::string_view target) {
    if (source != "room") {
        return Failure{fmt::format("look {}: the camera shows {}, not the room", target, source)};
    }
    // A target can be asked for before the first frame has made the room.
    if (Status made = MakeRoom(); !made) {
        return made;
    }
    const std::optional<ArPose> view = room->ViewpointOf(target);
    if (!view) {
        std::string known = "floor";
        for (const auto& print : room->Prints()) {
            known += ", " + print.name;
        }
        return Failure{fmt::format("look {}: the room has no such target (known: {})", target, known)};
    }
    // Starting from the present pose lets a new target be chosen in mid-glide without a jump.
    glide = Glide{RoomPose(), *view};
    return {};
}

void CameraSystem::GlideToTarget(int index) {
    // Other indices do nothing. A failed Look is dropped too, so a glide key has no effect while a
    // webcam or a file is shown.
    if (index >= 0 && index < static_cast<int>(RoomTargetNames().size())) {
        (void)Look(RoomTargetNames()[static_cast<std::size_t>(index)]);
    }
}

ArPose CameraSystem::RoomPose() const {
    if (phone) {
        return {position, phone->Motion().CameraRotation()};
    }
    return {position, Euler(pitch, yaw, 0)};
}

void CameraSystem::SetRotation(Quaternion rotation) {
    const Vector2 angles = YawPitchOf(rotation);
    yaw = angles.x;
    pitch = angles.y;
    if (phone) {
        // The pose is read, changed and written back whole, so that whatever else it holds is
        // kept.
        DeviceMotion::Pose pose = phone->Motion().GetPose();
        pose.yaw = yaw;
        pose.pitch = pitch;
        pose.roll = 0;
        phone->Motion().SetPose(pose);
    }
}

void CameraSystem::SetRoomPose(const ArPose& pose) {
    position = pose.position;
    SetRotation(pose.rotation);
    // Otherwise RunRoom would overwrite the new pose on the next frame. RunRoom itself uses
    // SetRotation, which leaves the glide alone.
    glide.reset();
}

void CameraSystem::TurnBy(float yawDegrees, float pitchDegrees) {
    const Vector2 now = YawPitchOf(RoomPose().rotation);
    // Pitch stops a degree short of straight up or down, where forward has no horizontal part to
    // take a yaw from: from 85, a turn by 10 ends at 89.
    SetRotation(Euler(std::clamp(now.y + pitchDegrees, -89.0f, 89.0f), now.x + yawDegrees, 0));
    glide.reset();
}

// Does nothing once the room exists. A failure leaves room null, so the next call tries again.
Status CameraSystem::MakeRoom() {
    if (room) {
        return {};
    }
    VirtualRoom::Options roomOptions;
    roomOptions.samples = options.samples;
    roomOptions.printTargets = options.printTargets;
    Result<std::unique_ptr<VirtualRoom>> made = VirtualRoom::Create(engine.GetScene(), roomOptions);
    if (!made) {
        return Failure{fmt::format("the virtual room: {}", made.Error())};
    }
    room = std::move(*made);
    return {};
}

// Needs the room: ShowPicture calls this only after MakeRoom succeeded.
void CameraSystem::RunRoom(float seconds) {
    if (glide) {
        glide->elapsed += seconds;
        // With a duration of 0.6, t is 0.5 after 0.3 seconds. From 0.6 on it is held at 1, so the
        // last step lands on the target before the glide is dropped.
        const float t = SmoothStep(glide->elapsed / glide->duration);
        position = Lerp(glide->from.position, glide->to.position, t);
        SetRotation(Slerp(glide->from.rotation, glide->to.rotation, t));
        if (glide->elapsed >= glide->duration) {
            glide.reset();
        }
    } else if (walking != Vector2(0)) {
        const Vector2 angles = YawPitchOf(RoomPose().rotation);
        // Only the yaw goes into the heading, so walking forward while looking down keeps the
        // camera at its height.
        const Quaternion heading = Euler(0, angles.x, 0);
        position += heading * Vector3(walking.x, 0, walking.y) * seconds;
        position.x = std::clamp(position.x, -2.8f, 2.8f);
        position.z = std::clamp(position.z, -2.8f, 2.8f);
    }
    // Taken after the movement and used for both the AR state and the drawing, so that the two
    // agree within a frame.
    const ArPose pose = RoomPose();
    ArServiceState& service = ArService::State();
    service.tracking = true;
    service.cameraPosition = pose.position;
    service.cameraRotation = pose.rotation;
    service.planes = room->LookAround(pose, seconds);
    CameraDeviceState& camera = CameraDevice::State();
    // The AR state above is kept up even while the camera is stopped; only the drawing depends on
    // it.
    if (camera.running) {
        room->SetTorch(camera.torchOn);
        camera.picture = room->Render(pose, ++pictureId, Time::RealtimeSinceStartup());
    }
}

void CameraSystem::FrameStart() {
    const double started = SystemClock().MonotonicSeconds();
    if (phone) {
        const NavigationInput::Frame navigation = phone->Navigation().TakeFrame();
        // Replaces whatever SetWalking gave, so that call lasts only where there is no phone.
        walking = navigation.walking * WalkingSpeed;
        // Skipped when the mouse did not move, because TurnBy cancels a glide. A move of 50 pixels
        // turns the view 10 degrees.
        if (navigation.look != Vector2(0)) {
            TurnBy(navigation.look.x * LookDegreesPerPixel, navigation.look.y * LookDegreesPerPixel);
        }
        // Comes after the look, so that mouse movement in the same frame does not cancel the new
        // glide.
        if (navigation.glide) {
            GlideToTarget(*navigation.glide);
        }
    }
    ArServiceState& service = ArService::State();
    if (service.installRequests > 0 && service.availability != ArAvailability::SupportedInstalled) {
        // Installing takes the user through the service's own screens; here it just happens.
        service.availability = ArAvailability::SupportedInstalled;
    }
    ShowPicture();
    cameraSeconds = SystemClock().MonotonicSeconds() - started;
    // A camera that fails says so once in the log, and the app can read why (CameraDevice::Problem).
    const std::string& problem = CameraDevice::State().problem;
    if (problem != reportedProblem) {
        if (!problem.empty()) {
            Log::Error("Camera: {}", problem);
        } else {
            Log::Info("Camera: {} shows pictures again", source);
        }
        reportedProblem = problem;
    }
}

void CameraSystem::ShowPicture() {
    CameraDeviceState& camera = CameraDevice::State();
    if (source == "room") {
        if (Status made = MakeRoom(); !made) {
            camera.problem = made.Error();
            return;
        }
        RunRoom(Time::UnscaledDeltaTime());
        return;
    }
    if (!pictures) {
        return;
    }
    camera.problem = pictures->Problem();
    if (camera.running) {
        std::shared_ptr<const CameraPicture> latest = pictures->Latest(Time::RealtimeSinceStartup());
        // A moving source is handed on only when its picture changes; a still one gets a new id
        // every frame.
        if (latest && (latest != lastSourcePicture || pictures->Still())) {
            const bool samePixels = latest == lastSourcePicture;
            lastSourcePicture = latest;
            // The source's picture is shared and const, so the new id goes on a copy.
            auto numbered = std::make_shared<CameraPicture>(*latest);
            numbered->id = ++pictureId;
            if (!samePixels) {
                // Stays put while a still picture repeats: deliveries 1, 2 and 3 all carry
                // pixelsId 1.
                sourcePixelsId = numbered->id;
            }
            numbered->pixelsId = sourcePixelsId;
            camera.picture = std::move(numbered);
        } else if (!latest) {
            camera.picture = nullptr;
        }
    }
    if (camera.hasTorch) {
        pictures->SetTorch(camera.torchOn);
    }
}

} // namespace korvel
