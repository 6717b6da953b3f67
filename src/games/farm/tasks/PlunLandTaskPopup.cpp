/*
 * Shows, hides and fills the parts of the task popup on request, without remembering which step
 * the flow is in. Most of the Show methods only switch parts on, so buttons from an earlier step
 * stay visible until HideButtons clears them. An unset part is skipped, so a popup may lack some
 * of them.
 */
#include "games/farm/tasks/PlunLandTaskPopup.h"

#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/gui/graphics/UiImage.h"
#include "games/farm/tasks/PlunLandConfig.h"
#include "games/farm/tasks/PlunLandTaskComponent.h"
#include "games/farm/ui/PlunLandUIButton.h"

namespace Korvel::Farm {
namespace {

// Takes handles to objects as well as to components. The choice is made at compile time because a
// component is switched through its object, and each type need only support the call in its own
// branch.
template <class T>
void SetShown(const korvel::Handle<T>& part, bool shown) {
    if (!part) {
        return;
    }
    if constexpr (std::is_same_v<T, korvel::GameObject>) {
        part->SetActive(shown);
    } else {
        part->gameObject().SetActive(shown);
    }
}

} // namespace

void PlunLandTaskPopup::Describe(korvel::Properties<PlunLandTaskPopup>& properties) {
    properties.Field("TitleIcon", &PlunLandTaskPopup::TitleIcon);
    properties.Field("TitleBG", &PlunLandTaskPopup::TitleBG);
    properties.Field("BodyBG", &PlunLandTaskPopup::BodyBG);
    properties.Field("DefaultTitleColor", &PlunLandTaskPopup::DefaultTitleColor);
    properties.Field("DefaultBodyColor", &PlunLandTaskPopup::DefaultBodyColor);
    properties.Field("DefaultTitleIcon", &PlunLandTaskPopup::DefaultTitleIcon);
    properties.Field("TitleText", &PlunLandTaskPopup::TitleText);
    properties.Field("Description", &PlunLandTaskPopup::Description);
    properties.Field("TaskButtonsParent", &PlunLandTaskPopup::TaskButtonsParent);
    properties.Field("InfoButton", &PlunLandTaskPopup::InfoButton);
    properties.Field("ReplayButton", &PlunLandTaskPopup::ReplayButton);
    properties.Field("PlunLandButton", &PlunLandTaskPopup::PlunLandButton);
    properties.Field("InfoLinkButton", &PlunLandTaskPopup::InfoLinkButton);
}

// Hides the yes and no buttons through their common parent. Title, text and colours are left
// alone.
void PlunLandTaskPopup::HideButtons() {
    SetShown(TaskButtonsParent, false);
    SetShown(InfoButton, false);
    SetShown(ReplayButton, false);
    SetShown(PlunLandButton, false);
    SetShown(InfoLinkButton, false);
}

// The farm button is set both ways, so passing false also hides one shown earlier, while info and
// replay are only switched on.
void PlunLandTaskPopup::ShowSecondaryButtons(bool showSkipButton) {
    SetShown(InfoButton, true);
    SetShown(ReplayButton, true);
    SetShown(PlunLandButton, showSkipButton);
}

void PlunLandTaskPopup::ShowTaskButtons() {
    SetShown(TaskButtonsParent, true);
}

void PlunLandTaskPopup::ShowInfoButton() {
    SetShown(InfoButton, true);
}

void PlunLandTaskPopup::ShowReplayButton() {
    SetShown(ReplayButton, true);
}

void PlunLandTaskPopup::ShowPlunLandButton() {
    SetShown(PlunLandButton, true);
}

// The label is filled before the button is switched on, so the link does not appear with its old
// text. Without a config the label keeps its text and the button is shown all the same.
void PlunLandTaskPopup::ShowInfoLink(bool show) {
    if (show && InfoLinkButton) {
        if (auto* label = InfoLinkButton->gameObject().GetComponentInChildren<korvel::Label>(true)) {
            if (const PlunLandConfig* config = PlunLandConfig::Instance()) {
                label->SetText(config->InfoLinkText);
            }
        }
    }
    SetShown(InfoLinkButton, show);
}

// Passing null brings the defaults back, which keeps the last task's look from lingering. A task
// without an icon does not fall back to the default one: its empty icon is assigned as it is.
void PlunLandTaskPopup::SetPopupColors(const PlunLandTaskComponent* task) {
    if (TitleBG) {
        TitleBG->Color = task ? task->TitleBGColor : DefaultTitleColor;
    }
    if (BodyBG) {
        BodyBG->Color = task ? task->BodyBGColor : DefaultBodyColor;
    }
    if (TitleIcon) {
        TitleIcon->Sprite = task ? task->TaskIcon : DefaultTitleIcon;
    }
}

// A null title keeps the one on display, whereas an empty string replaces it. The description is
// replaced on each call.
void PlunLandTaskPopup::SetTexts(const std::string* title, const std::string& text) {
    if (title && TitleText) {
        TitleText->SetText(*title);
    }
    if (Description) {
        Description->SetText(text);
    }
}

} // namespace Korvel::Farm
