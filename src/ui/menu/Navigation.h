#pragma once

#include "contracts/MenuControl.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <memory>

namespace korvel {
class Label;
class UiImage;
} // namespace korvel

namespace Korvel {

/// The menu's navigation: a header with the screen's name and three tabs (discover, settings,
/// extras) that follow the screen shown. Hidden over the scanner and a capture's preview.
class Navigation final : public korvel::Component {
public:
    static void Describe(korvel::Properties<Navigation>& properties);

    void UpdateView(ViewType viewType);

    korvel::Handle<korvel::Label> discoverText, settingsText, extrasText, headerText;
    korvel::Handle<korvel::UiImage> discoverImage, settingsImage, extrasImage;
    std::shared_ptr<korvel::Sprite> discoverOnSprite, discoverOffSprite, settingsOnSprite, settingsOffSprite,
        extrasOnSprite, extrasOffSprite;

protected:
    void OnStart() override;
};

} // namespace Korvel
