#pragma once

#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <memory>

namespace korvel {
class Label;
class Sprite;
class UiImage;
} // namespace korvel

namespace Korvel::Farm {

class PlunLandTaskComponent;
class PlunLandUIButton;

/// The task flow's popup: a title with an icon, a text, the yes and no buttons and the secondary
/// buttons (info, replay, to the farm, and an info link).
class PlunLandTaskPopup final : public korvel::Component {
public:
    static void Describe(korvel::Properties<PlunLandTaskPopup>& properties);

    korvel::Handle<korvel::UiImage> TitleIcon;
    korvel::Handle<korvel::UiImage> TitleBG;
    korvel::Handle<korvel::UiImage> BodyBG;
    korvel::Color DefaultTitleColor = korvel::Color::White();
    korvel::Color DefaultBodyColor = korvel::Color::White();
    std::shared_ptr<korvel::Sprite> DefaultTitleIcon;
    korvel::Handle<korvel::Label> TitleText;
    korvel::Handle<korvel::Label> Description;
    korvel::Handle<korvel::GameObject> TaskButtonsParent;
    korvel::Handle<PlunLandUIButton> InfoButton;
    korvel::Handle<PlunLandUIButton> ReplayButton;
    korvel::Handle<PlunLandUIButton> PlunLandButton;
    korvel::Handle<PlunLandUIButton> InfoLinkButton;

    void HideButtons();
    /// Info and replay, and the farm button when `showSkipButton`.
    void ShowSecondaryButtons(bool showSkipButton);
    void ShowTaskButtons();
    void ShowInfoButton();
    void ShowReplayButton();
    void ShowPlunLandButton();
    void ShowInfoLink(bool show);
    /// The task's colours and icon, or the defaults for none.
    void SetPopupColors(const PlunLandTaskComponent* task);
    void SetTexts(const std::string* title, const std::string& text);
};

} // namespace Korvel::Farm
