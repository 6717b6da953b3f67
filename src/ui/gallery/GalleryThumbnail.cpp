#include "ui/gallery/GalleryThumbnail.h"

#include "engine/gui/graphics/Sprite.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/GameObject.h"
#include "services/utils/TextureTools.h"

namespace Korvel {

void GalleryThumbnail::Describe(korvel::Properties<GalleryThumbnail>& properties) {
    properties.Include<UIButton>();
    properties.Field("videoIcon", &GalleryThumbnail::videoIcon);
    properties.Field("thumbImage", &GalleryThumbnail::thumbImage);
}

void GalleryThumbnail::OnCreate() {
    if (!thumbImage) {
        thumbImage = GetComponent<korvel::UiImage>();
    }
}

void GalleryThumbnail::SetData(MediaRecord data) {
    Data = std::move(data);
    if (thumbImage && Data && Data->texture) {
        thumbImage->Sprite = korvel::Sprite::Create(Utils::TextureTools::CropToFill(Data->texture, 150, 150));
        thumbImage->PreserveAspect = true;
    }
    if (videoIcon) {
        videoIcon->SetActive(Data && Data->type == CaptureType::Video);
    }
}

void GalleryThumbnail::ReleasePicture() {
    if (thumbImage) {
        thumbImage->Sprite = nullptr;
    }
    if (Data) {
        Data->texture = nullptr;
    }
}

void GalleryThumbnail::OnClick() {
    InvokeClick({Data});
}

} // namespace Korvel
