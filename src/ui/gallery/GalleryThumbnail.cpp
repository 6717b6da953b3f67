/*
 * Fills a grid cell with a 150 x 150 square cut from a capture's texture. SetData stores the
 * shared record, greys the cell and hands over two steps: the cut, and the display of its result.
 * A counter ties each result to the request it came from, and ReleasePicture advances the same
 * counter to cancel what is pending. A click passes the record on to the button's listeners.
 */
#include "ui/gallery/GalleryThumbnail.h"

#include "engine/assets/AssetSystem.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/GameObject.h"
#include "services/utils/TextureTools.h"

namespace Korvel {
namespace {
/// The colour of a cell whose picture is still being cut: the theme's light grey.
const korvel::Color Waiting{0.9294f, 0.9294f, 0.9216f, 1};
} // namespace

void GalleryThumbnail::Describe(korvel::Properties<GalleryThumbnail>& properties) {
    properties.Include<UIButton>();
    properties.Field("videoIcon", &GalleryThumbnail::videoIcon);
    properties.Field("thumbImage", &GalleryThumbnail::thumbImage);
}

void GalleryThumbnail::OnCreate() {
    // A template that names no image falls back on the one on the cell's own object.
    if (!thumbImage) {
        thumbImage = GetComponent<korvel::UiImage>();
    }
}

void GalleryThumbnail::SetData(MediaRecord data) {
    Data = std::move(data);
    const int ticket = ++pictures;
    if (thumbImage && Data && Data->texture) {
        // Cut on a worker (a new capture comes at full size); until then the cell is a quiet grey.
        thumbImage->Sprite = nullptr;
        thumbImage->Color = Waiting;
        // Captures only the source texture, which it keeps alive, and not the cell, so the cut
        // reads no cell state.
        auto cut = [source = Data->texture] { return Utils::TextureTools::CropToFill(source, 150, 150); };
        auto show = [this, ticket](std::shared_ptr<korvel::Texture2D> square) {
            // If a second SetData raises the counter from 1 to 2 before the first cut is done, the
            // square with ticket 1 is dropped.
            if (ticket != pictures || !thumbImage) {
                return;
            }
            thumbImage->Sprite = korvel::Sprite::Create(std::move(square));
            thumbImage->Color = korvel::Color::White();
            thumbImage->PreserveAspect = true;
        };
        korvel::AssetSystem::RunOrDoNow<std::shared_ptr<korvel::Texture2D>>(this, std::move(cut),
                                                                            std::move(show));
    }
    if (videoIcon) {
        videoIcon->SetActive(Data && Data->type == CaptureType::Video);
    }
}

void GalleryThumbnail::ReleasePicture() {
    ++pictures;
    if (thumbImage) {
        thumbImage->Sprite = nullptr;
    }
    if (Data) {
        // The record is shared, so every other holder of it loses the texture as well.
        Data->texture = nullptr;
    }
}

void GalleryThumbnail::OnClick() {
    InvokeClick({Data});
}

} // namespace Korvel
