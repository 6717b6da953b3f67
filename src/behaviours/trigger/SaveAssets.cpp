/*
 * Starts the offline save of the content it sits on, handing the loaded campaign and trigger to a
 * new AssetSaver.
 */
#include "behaviours/trigger/SaveAssets.h"

#include "core/content/ContentParent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "services/storage/AssetSaver.h"

namespace Korvel::Behaviours::Trigger {

void SaveAssets::Init() {
    // The campaign and trigger come from the ContentParent; without one, nothing is saved.
    auto* parent = GetComponent<ContentParent>();
    if (!parent) {
        return;
    }
    korvel::GameObject* object = GetScene().CreateObject(AssetSaver::ObjectName);
    object->AddComponent<AssetSaver>()->SaveAssets(DatasetURL, parent->Campaign, parent->LastLoadedTrigger);
}

} // namespace Korvel::Behaviours::Trigger
