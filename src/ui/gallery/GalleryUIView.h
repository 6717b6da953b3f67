#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "engine/scene/Task.h"
#include "ui/capture/MediaViewData.h"
#include "ui/menu/IAppUIView.h"

#include <string>
#include <utility>
#include <vector>

namespace korvel {
class GameObject;
class Transform;
struct Image;
} // namespace korvel

namespace Korvel {

class GalleryThumbnail;

/// The menu screen of the user's photos and videos: a grid of square thumbnails, newest first,
/// read from the pictures folder when it holds none; a fresh capture is added by the menu. An
/// empty gallery shows a hint.
class GalleryUIView final : public korvel::Component, public IAppUIView {
public:
    static void Describe(korvel::Properties<GalleryUIView>& properties);

    /// Template of one thumbnail, with a GalleryThumbnail.
    std::string ThumbUiPrefab;
    /// The grid that holds the thumbnails in child order.
    korvel::Handle<korvel::GameObject> thumbParent;
    /// Shown while the gallery has nothing to show.
    korvel::Handle<korvel::GameObject> emptyHint;
    /// Offered only while there is something to delete.
    korvel::Handle<korvel::GameObject> deleteAllButton;

    void Show() override;
    void Hide() override;
    void CreateGalleryThumbnail(const MediaRecord& data);
    /// Removes every thumbnail and lets their pictures go.
    void Clear();
    /// The records in the gallery's order.
    std::vector<MediaRecord> GetMediasInGallery() const;
    /// Removes the thumbnail of `data`'s capture, if there is one.
    void DeleteCaptureThumbnail(const MediaRecord& data);

protected:
    void OnUpdate(float deltaTime) override;

private:
    korvel::Task LoadImagesToGallery();
    void OnGalleryImageLoaded(const std::shared_ptr<korvel::Image>& image, const std::string& path);

    /// Keyed by the record's media path, in the order of insertion.
    std::vector<std::pair<std::string, korvel::Handle<GalleryThumbnail>>> thumbs;
    bool loading = false;
};

} // namespace Korvel
