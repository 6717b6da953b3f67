#pragma once

#include "base/Event.h"
#include "engine/gui/GuiForward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "games/soccer/AchievementController.h"

#include <memory>
#include <optional>
#include <string>

namespace PlunSoccer {

/// The prize popup: the achievement's text and prop, a glow turning behind it, a button to wear
/// the prop at once and one to close.
class PlunSoccerPopup final : public korvel::Component {
public:
    static void Describe(korvel::Properties<PlunSoccerPopup>& properties);

    /// The wear button was pressed.
    korvel::Event<> WearClicked;

    korvel::Handle<korvel::Label> topText;
    korvel::Handle<korvel::Button> rightButton;
    korvel::Handle<korvel::Button> leftButton;
    korvel::Handle<korvel::UiImage> itemImage;
    korvel::Handle<korvel::UiImage> glow;
    /// The achievement shown.
    std::optional<AchievementData> Data;

    void SetImage(std::shared_ptr<korvel::Sprite> sprite);
    void SetText(std::string text);

private:
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
};

} // namespace PlunSoccer
