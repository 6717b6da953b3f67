#pragma once

#include "base/Event.h"
#include "client/Config.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "platform/phone/MotionSensors.h"
#include "ui/capture/MediaViewData.h"
#include "ui/menu/IAppUIView.h"
#include "widgets/UIButton.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace korvel {
class Button;
class Texture2D;
class RectTransform;
} // namespace korvel

namespace Korvel {

class MediaRecordButton;
class ScanningAnimation;
class ScreenCapture;
class ScreenShotThumbnail;

/// The overlay on the camera view while the user scans and looks at content: a top and a bottom
/// bar of controls, the scanning rings and a small button that brings hidden bars back. The bars
/// hide after `Config::UIHideTimer` seconds without touch, once any button was clicked, and come
/// back on every button click anywhere in the app. Other parts put their overlays under it.
class ScanningUIView final : public korvel::Component, public IAppUIView {
public:
    KORVEL_MEMBER_ENUM(State, Scanning = 0, ViewingPhoto = 1, TakingPhoto = 2)

    static void Describe(korvel::Properties<ScanningUIView>& properties);

    // Wired in the template.
    korvel::Handle<korvel::RectTransform> topScalableParent;
    korvel::Handle<korvel::RectTransform> bottomScalableParent;
    korvel::Handle<korvel::GameObject> showUIButton;
    korvel::Handle<korvel::GameObject> mediaButton;
    korvel::Handle<korvel::GameObject> photoModeButton;
    korvel::Handle<korvel::GameObject> dashboardButton;
    korvel::Handle<ScanningAnimation> scanningAnimation;
    /// Template of the last capture's thumbnail, with a ScreenShotThumbnail.
    std::string screenShotThumbnailPrefab;

    /// Every finished capture (a photo, or a video's thumbnail picture) with its record.
    korvel::Event<const MediaRecord&> CaptureTaken;
    /// Removes the last capture's thumbnail, if any.
    void RemoveCurrentGalleryThumb();
    ScreenShotThumbnail* CurrentThumbnail() const { return currentThumbnail.Get(); }

    void Show() override;
    void Hide() override;
    /// Shows the controls of `newState`; any other value counts as Scanning.
    void SetState(State newState);
    State CurrentState() const { return currentState; }
    State PreviousState() const { return previousState; }

    /// The bars' show factor: 1 shown, 0 hidden.
    float BarsShown() const { return newScale; }
    bool VideoRecordingSupported() const { return videoRecordingSupported; }

protected:
    void OnStart() override;
    void OnUpdate(float deltaTime) override;

private:
    void OnUIButtonClicked(UIButton& sender);
    MediaRecordButton* CaptureButton() const;
    void OnRecordMedia();
    void OnRecordStateChanged(bool recording);
    void OnVideoRecorded(const std::string& path, korvel::DeviceOrientation orientation);
    /// Takes a full-screen picture with the controls hidden; `video` makes it that video's thumbnail.
    void Capture(std::optional<std::pair<std::string, korvel::DeviceOrientation>> video);
    void OnCaptured(std::shared_ptr<korvel::Texture2D> texture);
    void CreateThumb(std::shared_ptr<korvel::Texture2D> texture, bool videoThumb);
    void ShowScanUI();
    void UpdateBars(float deltaTime);
    static void SetShown(const korvel::Handle<korvel::GameObject>& control, bool shown);

    State currentState = State::Scanning;
    State previousState = State::Scanning;
    bool isRecordingVideo = false;
    bool videoRecordingSupported = false;
    float newScale = 0;
    float targetScale = 0;
    float scaleDownTimer = Config::UIHideTimer;
    /// Whether the bars were ever moved: until then they sit where the layout put them, shown.
    bool barsMoved = false;
    korvel::Handle<ScreenShotThumbnail> currentThumbnail;
    korvel::Handle<ScreenCapture> screenCapture;
};

} // namespace Korvel
