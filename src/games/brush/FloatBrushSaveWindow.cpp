/*
 * Takes a name for the drawing and raises it when the save button is clicked. The name is checked
 * both as it is typed, to enable the button, and again at the click. A save swaps the button for
 * the saved icon, and a timed task swaps them back.
 */
#include "games/brush/FloatBrushSaveWindow.h"

#include "engine/gui/controls/Button.h"
#include "engine/gui/controls/InputField.h"
#include "engine/gui/graphics/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Task.h"
#include "games/brush/WindowButtons.h"
#include "services/localization/Localization.h"

namespace Korvel {

void FloatBrushSaveWindow::Describe(korvel::Properties<FloatBrushSaveWindow>& properties) {
    properties.Field("NameField", &FloatBrushSaveWindow::NameField);
    properties.Field("PlaceHolderText", &FloatBrushSaveWindow::PlaceHolderText);
    properties.Field("SaveButton", &FloatBrushSaveWindow::SaveButton);
    properties.Field("BackButton", &FloatBrushSaveWindow::BackButton);
    properties.Field("SavedIcon", &FloatBrushSaveWindow::SavedIcon);
}

// "my tree" passes, while "" and "a/b" fail; without separators the name stays a single path part.
bool FloatBrushSaveWindow::IsSaveName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos;
}

void FloatBrushSaveWindow::OnStart() {
    if (SaveButton) {
        SaveButton->OnClick.Subscribe(this, [this] { onSave(); });
        // Set by hand once, because the handler below only hears of later edits.
        SaveButton->SetInteractable(NameField && IsSaveName(NameField->GetText()));
    }
    ForwardClicks(this, BackButton, BackClicked);
    if (NameField) {
        NameField->OnValueChanged.Subscribe(this, [this](const std::string& name) {
            if (SaveButton) {
                SaveButton->SetInteractable(IsSaveName(name));
            }
        });
    }
    if (PlaceHolderText) {
        PlaceHolderText->SetText(Utils::Localization::GetString("FloatBrush.EnterSaveName"));
    }
}

void FloatBrushSaveWindow::onSave() {
    if (!NameField || !IsSaveName(NameField->GetText())) {
        return;
    }
    SaveClicked.Raise(NameField->GetText());
    if (SavedIcon) {
        SavedIcon->SetActive(true);
    }
    if (SaveButton) {
        SaveButton->gameObject().SetActive(false);
    }
    // Drops any reset still waiting. If the window opened at 0 s and the save came at 1.5 s, the
    // reset from opening would otherwise hide the icon at 2 s, after only half a second.
    StopAllTasks();
    startReset();
}

// Opening starts a reset as well, so an icon left showing when the window closed gives way to the
// button again.
void FloatBrushSaveWindow::OnEnable() {
    startReset();
}

void FloatBrushSaveWindow::startReset() {
    StartTask(resetTask());
}

korvel::Task FloatBrushSaveWindow::resetTask() {
    co_await korvel::WaitSeconds(2);
    if (SaveButton) {
        SaveButton->gameObject().SetActive(true);
    }
    if (SavedIcon) {
        SavedIcon->SetActive(false);
    }
}

} // namespace Korvel
