#pragma once

#include "base/Result.h"
#include "engine/ar/ArTypes.h"
#include "platform/phone/ArService.h"
#include "platform/phone/CameraDevice.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

class Camera;
class GameObject;
class RenderTexture;
class Scene;

/// The virtual room: a textured floor, walls and a table with the sample targets printed on them,
/// drawn by the engine's renderer into camera pictures. Its objects live on their own layer under
/// an inactive root, which is switched on only while a picture is drawn, so no other camera sees
/// them. Room coordinates are the engine's: metres, +Y up, the floor at y = 0, the table's long
/// side facing -Z.
class VirtualRoom {
public:
    static constexpr int Layer = 30;

    struct Options {
        /// The sample dataset folder with the targets' pictures (samples/datasets/korvel-samples).
        std::filesystem::path samples;
        /// Portrait pictures like a phone's back camera.
        int pictureWidth = 480;
        int pictureHeight = 640;
        /// Pixels.
        float focal = 520;
        /// Print the targets; without them the room is empty.
        bool printTargets = true;
    };

    /// A print in the room: its pose in the target's axes (the engine's target axes: the print in
    /// the XZ plane, +Z to its top edge, +Y out of it; a cylinder's +Z along its axis).
    struct Print {
        std::string name;
        ArPose pose;
        /// Width and height of the print, metres (a cylinder: its label's size).
        Vector2 size{0};
    };

    /// A surface that the AR service can find.
    struct Surface {
        DetectedPlane plane;
        /// Seconds it has been in view so far.
        float seen = 0;
        bool found = false;
    };

    /// Builds the room in `scene`; fails when a target's picture cannot be read.
    static Result<std::unique_ptr<VirtualRoom>> Create(Scene& scene, Options options);
    ~VirtualRoom();
    VirtualRoom(const VirtualRoom&) = delete;
    VirtualRoom& operator=(const VirtualRoom&) = delete;

    /// Draws the room seen by a camera at `pose` (needs the RenderSystem).
    std::shared_ptr<CameraPicture> Render(const ArPose& pose, std::uint64_t id, double timestamp);
    /// The phone's flashlight: while on, the pictures are lit from the camera, brightest in their
    /// middle.
    void SetTorch(bool on) { torchOn = on; }

    const std::vector<Print>& Prints() const { return prints; }
    const Print* FindPrint(std::string_view name) const;
    /// Where a person would hold the phone to look at a print, or at "floor"; none for an unknown
    /// name.
    std::optional<ArPose> ViewpointOf(std::string_view name) const;
    /// Where the phone starts: standing before the table, looking at it.
    static ArPose StartPose();

    /// Counts `seconds` of looking from `pose` towards the surfaces; a surface seen long enough
    /// becomes found. Returns the found planes in the order they were found.
    std::vector<DetectedPlane> LookAround(const ArPose& pose, float seconds);

    const Options& GetOptions() const { return options; }

private:
    VirtualRoom() = default;
    GameObject* AddBox(const char* name, Vector3 centre, Vector3 size,
                       const std::shared_ptr<class Material>& material);
    GameObject* AddPrint(const Print& print, const std::shared_ptr<class Texture2D>& picture);

    Options options;
    Scene* scene = nullptr;
    GameObject* root = nullptr;
    Camera* eye = nullptr;
    std::shared_ptr<RenderTexture> target;
    std::vector<Print> prints;
    std::vector<Surface> surfaces;
    std::vector<std::uint64_t> foundOrder;
    bool torchOn = false;
};

} // namespace korvel
