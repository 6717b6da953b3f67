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
/// full size, read on a worker while its reduced copy shows; the one that stops being current is
/// reduced to a tenth, also on a worker.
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
    /// Shows the record's picture as it is now.
    static void ShowPicture(MediaPreviewElement& preview);
    static void TakeInput(MediaPreviewElement& preview, bool takesInput);
    /// Replaces a full-size picture that stops being current by its reduced copy, made on a worker.
    void Reduce(MediaPreviewElement& preview);
    /// Reads the current picture at full size on a worker.
    void LoadFullSize(MediaPreviewElement& preview);

    MediaRecord mediaData;
    std::vector<korvel::Handle<MediaPreviewElement>> previews;
    int currentCarouselIndex = -1;
    std::optional<korvel::TaskId> changeTask;
    /// The record whose texture is the full-size picture, if any.
    MediaRecord fullSize;
    /// Counts the full-size loads asked for, so that one that comes too late is dropped.
    int fullSizeLoads = 0;
};

} // namespace Korvel
