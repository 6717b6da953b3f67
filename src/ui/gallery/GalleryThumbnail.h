#pragma once

#include "engine/scene/Handle.h"
#include "ui/capture/MediaViewData.h"
#include "widgets/UIButton.h"

namespace korvel {
class GameObject;
class UiImage;
} // namespace korvel

namespace Korvel {

/// One square capture in the gallery's grid; a tap opens the viewer on it.
class GalleryThumbnail final : public UIButton {
public:
    static void Describe(korvel::Properties<GalleryThumbnail>& properties);

    korvel::Handle<korvel::GameObject> videoIcon;
    korvel::Handle<korvel::UiImage> thumbImage;
    MediaRecord Data;

    /// Shows the centred square of the capture's picture (cut on a worker), and the video mark for
    /// a video.
    void SetData(MediaRecord data);
    /// Lets the picture go.
    void ReleasePicture();
    void OnClick() override;

protected:
    void OnCreate() override;

private:
    /// Counts the pictures asked for, so that a square cut after a later one was asked for is dropped.
    int pictures = 0;
};

} // namespace Korvel
