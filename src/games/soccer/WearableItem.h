#pragma once

#include "engine/gui/GuiForward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

#include <memory>
#include <string>

namespace PlunSoccer {

/// A prop in the inventory, on its button; the button's first child shows the prop's picture.
/// Locked props are greyed and cannot be worn. What wearing does is bound to the button.
class WearableItem final : public korvel::Component {
public:
    static void Describe(korvel::Properties<WearableItem>& properties);

    /// The prop's key in the stored list of unlocked props.
    std::string ItemName;
    bool Locked = true;

    void Unlock();
    /// The prop's picture, or null.
    std::shared_ptr<korvel::Sprite> GetSprite() const;
    korvel::Button* ItemButton() const;

private:
    void OnStart() override;
    korvel::UiImage* picture() const;
};

} // namespace PlunSoccer
