#pragma once

#include "base/Maths.h"
#include "engine/gui/layout/Fitters.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "ui/menu/IAppUIView.h"

#include <memory>

namespace korvel {
class GameObject;
class Material;
class RawImage;
class RectTransform;
class Texture;
enum class DeviceOrientation;
} // namespace korvel

namespace Korvel {

/// How the full-screen image is turned: with the device, upright, or a quarter turn.
KORVEL_ENUM(FullscreenOrientation, AutoRotation = 0, Portrait = 1, Landscape = 2)

class ScreenOrientationHandler;

/// The overlay that shows a content item's picture, video frame or sound backdrop over the whole
/// screen, with pinch zoom, two-finger panning, turning with the device and a back button. The
/// full-screen behaviour feeds and destroys it; the menu's Back hides it.
class FullscreenUIView final : public korvel::Component, public IAppUIView {
public:
    static void Describe(korvel::Properties<FullscreenUIView>& properties);

    /// The root that is shown and hidden; its rectangle is what zoom and pan change.
    korvel::Handle<korvel::GameObject> background;
    /// Shows the texture, fitted by an AspectRatioFitter on its object.
    korvel::Handle<korvel::RawImage> image;
    korvel::Handle<korvel::GameObject> backButton;

    void Show() override;
    void Hide() override;
    bool IsShown() const;

    void SetTextureReference(std::shared_ptr<korvel::Texture> texture);
    std::shared_ptr<korvel::Texture> GetCurrentTexture() const;
    /// Width over height of the content.
    void SetAspectRatio(float aspect);
    void SetAspectFitterMode(korvel::AspectMode mode);
    /// The image takes a copy of `material` with its UI counterpart ("UI" + the shader's name, or
    /// "UIAlphaCutout"); without one it keeps its own.
    void SetImageShader(const korvel::Material* material);
    void SetScreenOrientation(FullscreenOrientation orientation);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnPinched(float ratio);
    void OnDoubleDragged(korvel::Vector2 now, korvel::Vector2 before);
    /// Keeps every edge of the rectangle at or beyond the screen's.
    void ClampToScreen();
    void OnDeviceOrientationChanged(korvel::DeviceOrientation orientation);
    void Turn(float degrees, bool landscape);

    korvel::Handle<korvel::RectTransform> backgroundRect;
    korvel::Handle<ScreenOrientationHandler> screenOrientationHandler;
    float originalAspect = 1;
    bool followsDevice = false;
};

} // namespace Korvel
