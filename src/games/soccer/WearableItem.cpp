/*
 * Keeps a prop's button and picture in step with its Locked flag. OnStart applies the flag as
 * loaded, and Unlock clears it and restores the look at once. The button is looked up on the same
 * object at each use and the picture on its first child, so neither is stored.
 */
#include "games/soccer/WearableItem.h"

#include "base/Log.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/graphics/UiImage.h"
#include "games/soccer/PlunAnalytics.h"

namespace PlunSoccer {
namespace {

const korvel::Color LockedGrey{0.2f, 0.2f, 0.2f, 1}; // #333333ff

} // namespace

void WearableItem::Describe(korvel::Properties<WearableItem>& properties) {
    properties.Field("ItemName", &WearableItem::ItemName);
    properties.Field("Locked", &WearableItem::Locked);
}

korvel::Button* WearableItem::ItemButton() const {
    return GetComponent<korvel::Button>();
}

korvel::UiImage* WearableItem::picture() const {
    if (transform().ChildCount() == 0) {
        return nullptr;
    }
    return transform().GetChild(0)->gameObject().GetComponent<korvel::UiImage>();
}

void WearableItem::OnStart() {
    korvel::Button* button = ItemButton();
    if (!button) {
        return;
    }
    button->SetInteractable(!Locked);
    button->Colors.DisabledColor = LockedGrey;
    // The picture is a separate image from the button, so it is tinted here besides setting the
    // button's disabled colour.
    if (korvel::UiImage* image = picture(); Locked && image) {
        image->Color = LockedGrey;
    }
    // ItemName is read at the click, not copied when subscribing.
    button->OnClick.Subscribe(this, [this] { PlunAnalytics::PropWorn(ItemName); });
}

void WearableItem::Unlock() {
    // Cleared before the button is looked up, so the prop counts as unlocked even without one, and
    // an OnStart that runs later leaves it enabled.
    Locked = false;
    korvel::Log::Info("item unlocked");
    korvel::Button* button = ItemButton();
    if (!button) {
        return;
    }
    button->SetInteractable(true);
    if (korvel::UiImage* image = picture()) {
        image->Color = button->Colors.NormalColor;
    }
}

std::shared_ptr<korvel::Sprite> WearableItem::GetSprite() const {
    const korvel::UiImage* image = picture();
    return image ? image->Sprite : nullptr;
}

} // namespace PlunSoccer
