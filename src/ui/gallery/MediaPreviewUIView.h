#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "engine/scene/Task.h"
#include "ui/capture/MediaViewData.h"
#include "ui/menu/IAppUIView.h"

#include <optional>
#include <string>
#include <vector>

namespace korvel {
class GameObject;
class Label;
} // namespace korvel

namespace Korvel {

class GalleryUIView;
class MediaPreviewElement;
class UICarousel;

/// The capture viewer: one capture large, a swipe to the others of the gallery, in the gallery's
/// order, and share, delete and (for a video) play. Only the current capture's picture is held at
/// full size; the one that stops being current is reduced to a tenth.
class MediaPreviewUIView final : public korvel::Component, public IAppUIView {
public:
    using MediaViewData = Korvel::MediaViewData;

    static void Describe(korvel::Properties<MediaPreviewUIView>& properties);

    korvel::Handle<korvel::GameObject> videoPlayPauseButton;
    /// Template of one large picture, with a MediaPreviewElement and a UiImage.
    std::string PreviewPrefab;
    korvel::Handle<UICarousel> previewCarousel;
    korvel::Handle<GalleryUIView> gallery;
    korvel::Handle<korvel::Label> HeaderText;
    korvel::Handle<korvel::GameObject> ShareLoadingAnimation;
    korvel::Handle<korvel::GameObject> ShareButton;

    void Show() override;
    void Hide() override;
    /// Makes `data` the current capture, once the carousel has laid out its pictures.
    void SetData(const MediaRecord& data);
    /// The capture that Share, Delete and Play act on; null when none.
    const MediaRecord& GetCurrentMediaData() const { return mediaData; }
    /// Shows the share loader in place of the button for 3 s (`visible`), or the button at once.
    void SetShareLoader(bool visible);

    int CurrentCarouselIndex() const { return currentCarouselIndex; }

    /// Seconds between a swipe and the full-size picture.
    static constexpr float ChangeDelay = 0.35f;
    /// The share button stays away this long after a share.
    static constexpr float ShareBlockSeconds = 3;

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    void AddPreview(const MediaRecord& record);
    korvel::Task SelectWhenLaidOut(int index);
    void OnCarouselItemChanged(int index);
    korvel::Task ChangeCurrent(int index);
    korvel::Task ShowShareLoader();
    static void ShowPicture(MediaPreviewElement& preview, bool takesInput);

    MediaRecord mediaData;
    std::vector<korvel::Handle<MediaPreviewElement>> previews;
    int currentCarouselIndex = -1;
    std::optional<korvel::TaskId> changeTask;
};

} // namespace Korvel
