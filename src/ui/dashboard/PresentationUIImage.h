#pragma once

#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "platform/Image.h"

#include <memory>
#include <string>

namespace korvel {
class RectTransform;
class Sprite;
} // namespace korvel

namespace Korvel {

/// A UI image that shows a remote picture through the menu's image queue, cropped from its centre
/// to the image's own aspect (on an asset worker, a frame or so after it arrives). Until the picture arrives
/// it is a 100 x 100 placeholder, with its animation (a Spinner on the same object, when the template has
/// one) running.
class PresentationUIImage final : public korvel::Component {
public:
    static void Describe(korvel::Properties<PresentationUIImage>& properties);

    /// Uses a picture already in memory or the disk cache at once; otherwise waits for the queue.
    void LoadImage(const std::string& url);

    /// Shows a fixed sprite at the laid-out size instead of a remote picture; none shows nothing.
    void UseSprite(std::shared_ptr<korvel::Sprite> sprite);
    /// The sprite shown now; none while waiting.
    std::shared_ptr<korvel::Sprite> CurrentSprite() const;

    /// The colour a picture is shown in.
    korvel::Color Tint = korvel::Color::White();

    /// The address it waits for; empty once a picture is shown.
    const std::string& WaitingFor() const { return imageUrl; }
    bool HasPicture() const { return hasPicture; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ShowPicture(const std::shared_ptr<const korvel::Image>& picture);
    /// Ends the placeholder: its animation stops and the laid-out size comes back.
    void EndPlaceholder();

    korvel::Handle<korvel::RectTransform> rect;
    /// The size laid out in the template.
    korvel::Vector2 originalSizeDelta{0};
    std::string imageUrl;
    bool listening = false;
    bool hasPicture = false;
    /// Counts the pictures asked for, so that a picture made on a worker after a later one was
    /// asked for is dropped.
    int shownPictures = 0;
};

} // namespace Korvel
