/*
 * Lists the triggers saved on the device, shows the space they take, and deletes one or all of
 * them. Rows are built from the storage folders each time the section refreshes and are destroyed
 * when it is disabled. Deleting takes two clicks that both arrive through the shared UIButton
 * click event: the first opens a confirmation popup tagged with a type, the second is the popup's
 * own answer, which is matched by that type. After a deletion the section refreshes, so the size
 * and the rows are read from storage again.
 */
#include "ui/settings/OfflineAssetsSettings.h"

#include "base/Log.h"
#include "client/Config.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "services/localization/Localization.h"
#include "services/storage/LocalStorage.h"
#include "services/utils/StringTools.h"
#include "widgets/ConfirmationPopup.h"
#include "widgets/PopupController.h"

namespace Korvel {
namespace {

std::string Text(std::string_view key) {
    return Utils::Localization::GetString(key);
}

// Opens the popup and returns at once; the answer comes later to OnClicked as a PopupInteraction.
// The type set here is what tells that handler which deletion was confirmed. A missing icon does
// not stop the popup, which is then made with a null sprite.
void Ask(const char* body, ConfirmationPopup::ConfirmationType type) {
    auto icon = korvel::Resources::Load<korvel::Sprite>(Config::DeleteIconResourcePath);
    ConfirmationPopup* popup = PopupController::CreateConfirmationPopup(icon ? *icon : nullptr, Text(body),
                                                                        Text("Confirmation.DeleteButton"),
                                                                        Text("Confirmation.CancelButton"));
    if (popup) {
        popup->Type = type;
    }
}

} // namespace

void SavedTriggerUIElement::Describe(korvel::Properties<SavedTriggerUIElement>& properties) {
    properties.Field("Name", &SavedTriggerUIElement::Name);
    properties.Field("DeleteButton", &SavedTriggerUIElement::DeleteButton);
}

// The button takes a copy of TriggerID, so the row's id has to be filled in before this runs;
// AddRow does that right after making the row. A delete component that is already present is left
// as it is.
void SavedTriggerUIElement::OnStart() {
    if (DeleteButton && !DeleteButton->GetComponent<SavedAssetDeleteButton>()) {
        auto* button = DeleteButton->gameObject().AddComponent<SavedAssetDeleteButton>();
        button->Action = UIButton::ActionType::DeleteSavedAsset;
        button->TriggerID = TriggerID;
    }
}

void OfflineAssetsSettings::Describe(korvel::Properties<OfflineAssetsSettings>& properties) {
    properties.Field("ClearButton", &OfflineAssetsSettings::ClearButton);
    properties.Field("MemoryUsageText", &OfflineAssetsSettings::MemoryUsageText);
    properties.Field("HeaderText", &OfflineAssetsSettings::HeaderText);
    properties.Field("SavedTriggersText", &OfflineAssetsSettings::SavedTriggersText);
    properties.Field("SavedTriggerPrefab", &OfflineAssetsSettings::SavedTriggerPrefab);
}

void OfflineAssetsSettings::OnStart() {
    // Lets OnEnable refresh from now on; an enable that comes before the start does nothing, as
    // the start does its own refresh.
    started = true;
    if (HeaderText) {
        HeaderText->SetText(Text("Settings.OfflineHeader"));
    }
    if (SavedTriggersText) {
        SavedTriggersText->SetText(Text("Settings.SavedTriggers"));
    }
    if (ClearButton && !ClearButton->GetComponent<UIButton>()) {
        ClearButton->gameObject().AddComponent<UIButton>()->Action = UIButton::ActionType::ClearSavedAssets;
    }
    // The event is shared by the app's UIButtons, so OnClicked also receives clicks from other
    // sections and has to sort them by action.
    UIButton::Clicked().Subscribe(
        this, [this](UIButton& sender, const ClickArgs& args) { OnClicked(sender, args); });
    Refresh();
}

// OnDisable removed the rows, so a section shown again has to rebuild them. This also picks up
// triggers saved or deleted in the meantime.
void OfflineAssetsSettings::OnEnable() {
    if (started) {
        Refresh();
    }
}

void OfflineAssetsSettings::OnDisable() {
    DestroyRows();
}

void OfflineAssetsSettings::Refresh() {
    const std::int64_t size = LocalStorage::GetSavedAssetsSize();
    if (ClearButton) {
        // With nothing saved the size is 0 and the clear button is hidden.
        ClearButton->gameObject().SetActive(size > 0);
    }
    if (MemoryUsageText) {
        MemoryUsageText->SetText(Text("Settings.SpaceUsed") + " " + LocalStorage::ByteLengthToString(size));
    }
    RebuildList();
}

// Rows are found by their component, inactive ones included, so no list of them is kept. They are
// destroyed immediately, which keeps old rows from standing beside the new ones that RebuildList
// adds next.
void OfflineAssetsSettings::DestroyRows() {
    for (SavedTriggerUIElement* row : gameObject().GetComponentsInChildren<SavedTriggerUIElement>(true)) {
        GetScene().DestroyImmediate(&row->gameObject());
    }
}

void OfflineAssetsSettings::RebuildList() {
    DestroyRows();
    const std::vector<std::string> folders = LocalStorage::GetSavedAssetsTriggerPaths();
    for (const std::string& folder : folders) {
        AddRow(folder);
    }
    if (SavedTriggersText) {
        SavedTriggersText->gameObject().SetActive(!folders.empty());
    }
}

// Adds one row for a folder. The row is already in the list when its data is read, so a folder
// without trigger data keeps a row with the template's own text and an empty TriggerID.
void OfflineAssetsSettings::AddRow(const std::string& folder) {
    auto made = korvel::Resources::Instantiate(SavedTriggerPrefab, &transform());
    if (!made) {
        korvel::Log::Error("A saved trigger's row: {}", made.Error());
        return;
    }
    (*made)->transform().SetLocalScale(korvel::Vector3(1));
    auto* row = (*made)->GetComponent<SavedTriggerUIElement>();
    if (!row) {
        return;
    }
    const std::string id = Utils::StringTools::GetFilenameFromPath(folder);
    const auto trigger = LocalStorage::LoadTriggerData(id);
    if (!trigger) {
        return;
    }
    // The placeholder stays when the campaign or the object cannot be loaded, or when the object's
    // name is absent or empty; the row then reads "• No Name".
    std::string name = "No Name";
    if (const auto campaign = LocalStorage::LoadSavedAssetsCampaign(id)) {
        const auto object = LocalStorage::GetPresentationObjectFromCampaign(campaign, id);
        if (object && !object->Name.value_or("").empty()) {
            name = *object->Name;
        }
    }
    if (row->Name) {
        row->Name->SetText("• " + name);
    }
    // The id comes from the trigger data itself, not from the folder name used to load it.
    row->TriggerID = trigger->Identifier.value_or("");
}

void OfflineAssetsSettings::OnClicked(UIButton& sender, const ClickArgs& args) {
    switch (sender.Action) {
    case UIButton::ActionType::DeleteSavedAsset:
        // The type is checked before the cast because std::any_cast throws on a mismatch. An empty
        // id, as sent by a row without trigger data, opens no popup.
        if (args.size() == 1 && args[0].type() == typeid(std::string) &&
            !std::any_cast<std::string>(args[0]).empty()) {
            Ask("Confirmation.DeleteAllSavedAsset", ConfirmationPopup::ConfirmationType::DeleteSavedAsset);
            // Keeps the id sent by the row's button until the popup is answered. Another delete
            // click replaces it.
            savedAssetPathToDelete = std::any_cast<std::string>(args[0]);
        }
        break;
    case UIButton::ActionType::ClearSavedAssets:
        Ask("Confirmation.DeleteAllSavedAssets", ConfirmationPopup::ConfirmationType::ClearSavedAssets);
        break;
    case UIButton::ActionType::PopupInteraction: {
        // The popup's click has to carry exactly a ConfirmationPopup pointer and an Interaction,
        // in that order; the casts below rely on this check.
        if (args.size() != 2 || args[0].type() != typeid(ConfirmationPopup*) ||
            args[1].type() != typeid(ConfirmationPopup::Interaction)) {
            korvel::Log::Error("UIButton click with invalid args");
            return;
        }
        const auto* popup = std::any_cast<ConfirmationPopup*>(args[0]);
        if (!popup ||
            std::any_cast<ConfirmationPopup::Interaction>(args[1]) != ConfirmationPopup::Interaction::Ok) {
            return;
        }
        // Other popups answer through the same event, so a type that is neither of these two is
        // ignored.
        if (popup->Type == ConfirmationPopup::ConfirmationType::DeleteSavedAsset) {
            if (!savedAssetPathToDelete.empty()) {
                LocalStorage::DeleteSavedAssetFolder(savedAssetPathToDelete);
                Refresh();
            }
            // Clearing the id keeps a later confirmation from deleting the same folder again.
            savedAssetPathToDelete.clear();
        } else if (popup->Type == ConfirmationPopup::ConfirmationType::ClearSavedAssets) {
            LocalStorage::ClearSavedAssets();
            Refresh();
        }
        break;
    }
    default:
        break;
    }
}

} // namespace Korvel
