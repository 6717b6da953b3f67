#pragma once

#include "base/Event.h"
#include "engine/ar/ArTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <memory>

namespace korvel {

class Camera;
class Material;
class Texture2D;
struct CameraPicture;

/// The plane that shows the camera's picture behind everything, a child of the AR camera. Its
/// shared material's "_MainTex" is the picture.
class VideoBackground final : public Component {
public:
    static void Describe(Properties<VideoBackground>& properties);

    /// The picture's texture; null before the first picture.
    const std::shared_ptr<Texture2D>& PictureTexture() const { return texture; }
    const std::shared_ptr<Material>& GetMaterial() const { return material; }

    /// Shows `picture`, filling the view of `camera` (whose field of view ArCamera has set), at
    /// `distance` in front of it.
    void Show(const CameraPicture& picture, float distance);

private:
    void OnCreate() override;

    /// The texture shown, one of `textures`, which take the pictures in turn.
    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<Texture2D> textures[2];
    int nextTexture = 0;
    std::shared_ptr<Material> material;
    /// CameraPicture::pixelsId of the pixels in `texture`.
    std::uint64_t shownPixels = 0;
};

/// The camera of the AR view, on an object with a Camera: it runs the phone's camera while enabled,
/// shows its pictures on its VideoBackground (a child, unless a smoothing camera holds it), and gives the
/// Camera the field of view of the picture scaled to cover the screen, so that content drawn on a target lies
/// on its print. The session poses it (see ArSession); with FollowDevicePose it always takes the device's
/// pose (the plane framework's camera).
class ArCamera final : public Component {
public:
    static void Describe(Properties<ArCamera>& properties);

    /// The enabled AR camera on an active object, or null.
    static ArCamera* Current();

    bool FollowDevicePose = false;

    /// Raised when the camera is disabled.
    Event<> Disabled;

    VideoBackground* Background() const;
    Camera* GetCamera() const;
    /// The vertical field of view (degrees) that shows `picture` covering a view of `aspect`
    /// (width over height).
    static float CoverFieldOfView(const CameraPicture& picture, float aspect);

    /// For the session: shows a new picture.
    void ShowPicture(const CameraPicture& picture);
    /// For the session: places the camera in the world.
    void SetWorldPose(const ArPose& pose);
    ArPose WorldPose() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Handle<VideoBackground> background;
};

} // namespace korvel
