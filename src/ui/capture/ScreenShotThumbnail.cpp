/*
 * Shows a new capture large and shrinks it to the size of a button. Init takes the target size and
 * place from another button, SetImage starts a new record and the animation, and OnUpdate moves
 * the rectangle one step per frame until it arrives. SetVideoData turns the record into a video's,
 * and OnClick hands that same record on.
 */
#include "ui/capture/ScreenShotThumbnail.h"

#include "base/Clock.h"
#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/Mask.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/GameObject.h"
#include "platform/phone/Screen.h"

#include <glm/geometric.hpp>

namespace Korvel {

void ScreenShotThumbnail::Describe(korvel::Properties<ScreenShotThumbnail>& properties) {
    properties.Include<UIButton>();
    properties.Field("maskImage", &ScreenShotThumbnail::maskImage);
    properties.Field("thumbImage", &ScreenShotThumbnail::thumbImage);
    properties.Field("videoIcon", &ScreenShotThumbnail::videoIcon);
    properties.Field("speedForLerp", &ScreenShotThumbnail::speedForLerp).Range(0, 1);
}

korvel::RectTransform* ScreenShotThumbnail::Rect() const {
    return GetComponent<korvel::RectTransform>();
}

void ScreenShotThumbnail::Init(UIButton& button) {
    RotateWithScreen = true;
    if (auto* rect = button.GetComponent<korvel::RectTransform>()) {
        targetSizeDelta = rect->SizeDelta();
        const korvel::Vector2 at = rect->AnchoredPosition();
        // The target lies one button width plus 25 units to the left: a button at x = -100 that is
        // 80 wide gives -205.
        targetPosition = {at.x - targetSizeDelta.x - 25, at.y};
    }
}

void ScreenShotThumbnail::SetImage(std::shared_ptr<korvel::Texture2D> texture) {
    // A new record per picture leaves an earlier one, which others may still hold, unchanged.
    data = std::make_shared<MediaViewData>();
    data->type = CaptureType::Photo;
    data->texture = texture;
    data->FileName = CaptureFiles::NewPhotoName();
    data->PhotoURI = CaptureFiles::PicturePath(data->FileName);
    data->CreationTime = korvel::Clock::Current().UtcNow().ToLocal();

    transform().SetLocalScale(korvel::Vector3(1));
    if (korvel::RectTransform* rect = Rect(); rect && texture) {
        // The picture is in screen pixels; the canvas may count in other units.
        float unitsPerPixel = 1;
        if (auto* canvas = gameObject().GetComponentInParent<korvel::Canvas>()) {
            if (auto* root = canvas->RootCanvas()) {
                if (auto* rootRect = root->GetComponent<korvel::RectTransform>();
                    rootRect && korvel::Screen::Width() > 0) {
                    // With a canvas 540 units wide on a screen of 1080 pixels the factor is 0.5,
                    // so a 1080 x 1920 picture becomes 540 x 960 and is placed at y = 480.
                    unitsPerPixel = rootRect->Size().x / static_cast<float>(korvel::Screen::Width());
                }
            }
        }
        const korvel::Vector2 size{texture->Width() * unitsPerPixel, texture->Height() * unitsPerPixel};
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition({0, size.y / 2});
    }
    if (thumbImage && texture) {
        thumbImage->Sprite = korvel::Sprite::Create(texture);
    }
    if (videoIcon) {
        videoIcon->SetActive(false);
    }
    if (maskImage) {
        if (auto* image = maskImage->GetComponent<korvel::UiImage>()) {
            image->SetEnabled(true);
        }
        if (auto* mask = maskImage->GetComponent<korvel::Mask>()) {
            mask->SetEnabled(true);
        }
    }
    scaling = true;
}

void ScreenShotThumbnail::SetVideoData(const std::string& uri, korvel::DeviceOrientation orientation) {
    // SetImage has to come first, since this rewrites the record made there; without one the call
    // does nothing.
    if (!data) {
        return;
    }
    data->type = CaptureType::Video;
    data->videoURI = uri;
    // The name now follows the video file, so the thumbnail's picture path shares it with the
    // video.
    data->FileName = CaptureFiles::NameOf(uri);
    data->PhotoURI = CaptureFiles::PicturePath(data->FileName);
    data->deviceOrientation = orientation;
    if (videoIcon) {
        videoIcon->SetActive(true);
    }
}

void ScreenShotThumbnail::OnClick() {
    InvokeClick({data});
}

void ScreenShotThumbnail::OnUpdate(float /*deltaTime*/) {
    korvel::RectTransform* rect = Rect();
    if (!scaling || !rect) {
        return;
    }
    // Each frame covers the fraction speedForLerp of the remaining way; at 0.1 a gap of 500
    // shrinks to 450, then to 405.
    const korvel::Vector2 size = glm::mix(rect->SizeDelta(), targetSizeDelta, speedForLerp);
    const korvel::Vector2 position = glm::mix(rect->AnchoredPosition(), targetPosition, speedForLerp);
    // Such steps get ever smaller, so once size and position are both within 0.1 they snap to the
    // target and the animation ends.
    if (glm::length(targetSizeDelta - size) < 0.1f && glm::length(targetPosition - position) < 0.1f) {
        rect->SetSizeDelta(targetSizeDelta);
        rect->SetAnchoredPosition(targetPosition);
        scaling = false;
        return;
    }
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
}

} // namespace Korvel
