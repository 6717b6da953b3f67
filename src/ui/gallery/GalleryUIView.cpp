/*
 * Keeps a grid of capture thumbnails in step with a list of media paths and handles. Show starts a
 * load only when the list is empty; each stored picture then becomes a record and, through
 * CreateGalleryThumbnail, a cell and a list entry. That method is public, so single captures enter
 * the same way. OnUpdate derives the hint and the delete button from the list and the loading
 * flag, so the other methods never touch them.
 */
#include "ui/gallery/GalleryUIView.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "services/storage/LocalStorage.h"
#include "ui/gallery/GalleryThumbnail.h"
#include "ui/helpers/Templates.h"

#include <algorithm>

namespace Korvel {

void GalleryUIView::Describe(korvel::Properties<GalleryUIView>& properties) {
    properties.Field("ThumbUiPrefab", &GalleryUIView::ThumbUiPrefab);
    properties.Field("thumbParent", &GalleryUIView::thumbParent);
    properties.Field("emptyHint", &GalleryUIView::emptyHint);
    properties.Field("deleteAllButton", &GalleryUIView::deleteAllButton);
}

void GalleryUIView::Show() {
    gameObject().SetActive(true);
    // A list that is partly filled also skips the load, so only an emptied gallery is read from
    // storage again.
    if (thumbs.empty()) {
        StartTask(LoadImagesToGallery());
    }
}

void GalleryUIView::Hide() {
    // Leaving stops a load under way; what it loaded stays, and the rest waits for a clear.
    loading = false;
    gameObject().SetActive(false);
}

korvel::Task GalleryUIView::LoadImagesToGallery() {
    // Stays set across the wait, so the empty hint does not appear before the first picture
    // arrives.
    loading = true;
    auto load = LocalStorage::LoadGalleryImages(
        [this](std::shared_ptr<korvel::Image> image, const std::string& path) {
            OnGalleryImageLoaded(image, path);
        });
    co_await load;
    loading = false;
}

void GalleryUIView::OnGalleryImageLoaded(const std::shared_ptr<korvel::Image>& image,
                                         const std::string& path) {
    // The image must not be null. The file name alone decides the type: with "Video" anywhere in
    // it, in that exact case, the loaded picture stands for a video whose path is derived from the
    // name.
    auto record = std::make_shared<MediaViewData>();
    record->texture = korvel::Texture2D::FromImage(*image);
    record->FileName = CaptureFiles::NameOf(path);
    record->PhotoURI = path;
    record->CreationTime = korvel::Clock::Current().UtcNow().ToLocal();
    if (record->FileName.find("Video") != std::string::npos) {
        record->type = CaptureType::Video;
        record->videoURI = CaptureFiles::VideoPath(record->FileName);
    }
    // Comes last because the cell reads the type for its video mark and the list takes its key
    // from the record's media path.
    CreateGalleryThumbnail(record);
}

void GalleryUIView::CreateGalleryThumbnail(const MediaRecord& data) {
    if (!data || !thumbParent) {
        return;
    }
    auto* thumbnail =
        InstantiateWith<GalleryThumbnail>(ThumbUiPrefab, &thumbParent->transform(), "A gallery thumbnail");
    if (!thumbnail) {
        return;
    }
    thumbnail->transform().SetLocalScale(korvel::Vector3(1));
    thumbnail->transform().SetLocalPosition(korvel::Vector3(0));
    thumbnail->SetData(data);
    thumbnail->Action = UIButton::ActionType::ScreenCaptureThumb;
    // The key is a copy of the path taken now, so a later deletion can match it without the cell
    // or this very record.
    thumbs.emplace_back(data->GetMediaUri(), thumbnail);
}

void GalleryUIView::Clear() {
    for (auto& [uri, thumbnail] : thumbs) {
        if (thumbnail) {
            // Done before the cell is destroyed: it cancels a cut still pending and takes the
            // texture out of the shared record.
            thumbnail->ReleasePicture();
            GetScene().Destroy(&thumbnail->gameObject());
        }
    }
    thumbs.clear();
}

std::vector<MediaRecord> GalleryUIView::GetMediasInGallery() const {
    std::vector<MediaRecord> records;
    for (const auto& [uri, thumbnail] : thumbs) {
        // Cells that are gone or hold no record are skipped, so an index in the result need not
        // match one in the list. The records are shared, not copied.
        if (thumbnail && thumbnail->Data) {
            records.push_back(thumbnail->Data);
        }
    }
    return records;
}

void GalleryUIView::DeleteCaptureThumbnail(const MediaRecord& data) {
    if (!data) {
        return;
    }
    const std::string uri = data->GetMediaUri();
    // Compares paths and not record pointers, so a different record of the same capture finds its
    // cell too. Only the first match is removed.
    auto found =
        std::find_if(thumbs.begin(), thumbs.end(), [&](const auto& entry) { return entry.first == uri; });
    if (found == thumbs.end()) {
        return;
    }
    if (found->second) {
        GetScene().Destroy(&found->second->gameObject());
    }
    // The entry goes even when its cell no longer exists; otherwise the list would never count as
    // empty.
    thumbs.erase(found);
}

void GalleryUIView::OnUpdate(float /*deltaTime*/) {
    // Checked on each update, but SetActive is called only when the state differs. During a load
    // with no cells yet, both the hint and the delete button are hidden.
    const bool empty = !loading && thumbs.empty();
    if (emptyHint && emptyHint->ActiveSelf() != empty) {
        emptyHint->SetActive(empty);
    }
    if (deleteAllButton && deleteAllButton->ActiveSelf() != !thumbs.empty()) {
        deleteAllButton->SetActive(!thumbs.empty());
    }
}

} // namespace Korvel
