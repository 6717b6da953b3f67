#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "widgets/UIButton.h"

#include <string>

namespace korvel {
class Button;
class GameObject;
class Label;
} // namespace korvel

namespace Korvel {

/// A delete button of one saved trigger: its click carries [TriggerID].
class SavedAssetDeleteButton final : public UIButton {
public:
    std::string TriggerID;
    void OnClick() override { InvokeClick({TriggerID}); }
};

/// One row of the offline list: the name of a saved trigger and its delete button.
class SavedTriggerUIElement final : public korvel::Component {
public:
    static void Describe(korvel::Properties<SavedTriggerUIElement>& properties);

    korvel::Handle<korvel::Label> Name;
    korvel::Handle<korvel::Button> DeleteButton;
    /// Empty for a folder without trigger data.
    std::string TriggerID;

protected:
    void OnStart() override;
};

/// The settings' offline section: the triggers saved for use without a connection, their size,
/// and deleting one of them or all, each after a confirmation.
class OfflineAssetsSettings final : public korvel::Component {
public:
    static void Describe(korvel::Properties<OfflineAssetsSettings>& properties);

    korvel::Handle<korvel::Button> ClearButton;
    korvel::Handle<korvel::Label> MemoryUsageText, HeaderText, SavedTriggersText;
    /// The row template (a resource path).
    std::string SavedTriggerPrefab;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    void RebuildList();
    void DestroyRows();
    void AddRow(const std::string& folder);
    void OnClicked(UIButton& sender, const ClickArgs& args);

    bool started = false;
    /// The trigger awaiting a delete confirmation.
    std::string savedAssetPathToDelete;
};

} // namespace Korvel
