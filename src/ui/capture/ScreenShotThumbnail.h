#pragma once

#include "engine/scene/Handle.h"
#include "ui/capture/MediaViewData.h"
#include "widgets/UIButton.h"

namespace korvel {
class GameObject;
class RectTransform;
class Texture2D;
class UiImage;
} // namespace korvel

namespace Korvel {

/// The last capture on the scanner: it starts as large as the screen and flies to rest just left
/// of the capture button. It creates the capture's record; a tap opens the viewer on it.
class ScreenShotThumbnail final : public UIButton {
public:
    static void Describe(korvel::Properties<ScreenShotThumbnail>& properties);

    korvel::Handle<korvel::GameObject> maskImage;
    korvel::Handle<korvel::UiImage> thumbImage;
    korvel::Handle<korvel::GameObject> videoIcon;
    /// Interpolation factor per frame of the fly-in.
    float speedForLerp = 0.25f;

    /// Rests beside `button`: its size, 25 units to its left.
    void Init(UIButton& button);
    /// Makes the photo record of `texture` and starts the fly-in.
    void SetImage(std::shared_ptr<korvel::Texture2D> texture);
    /// Makes the record a video's, named after the video at `uri`.
    void SetVideoData(const std::string& uri, korvel::DeviceOrientation orientation);
    const MediaRecord& GetData() const { return data; }
    bool Scaling() const { return scaling; }

    void OnClick() override;

protected:
    void OnUpdate(float deltaTime) override;

private:
    korvel::RectTransform* Rect() const;

    korvel::Vector2 targetSizeDelta{0};
    korvel::Vector2 targetPosition{0};
    bool scaling = false;
    MediaRecord data;
};

} // namespace Korvel
