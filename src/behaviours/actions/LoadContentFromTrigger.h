#pragma once

#include "contracts/AbstractKorvelBehaviour.h"
#include "contracts/records/KorvelTriggerType.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace korvel {
class GameObject;
}

namespace Korvel {
class ContentController;
class ContentParent;
} // namespace Korvel

namespace Korvel::Behaviours {

/// Loads another trigger's content into the same content parent; with `ReplaceContent` the
/// content shown now (but the objects named in `DontReplace`) goes once the new content is in.
class LoadContentFromTrigger final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<LoadContentFromTrigger>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("TriggerId", &LoadContentFromTrigger::TriggerId).Hint("SelectFromTriggers");
        properties.Argument("TriggerType", &LoadContentFromTrigger::TriggerType);
        properties.Argument("HideAnimation", &LoadContentFromTrigger::HideAnimation);
        properties.Argument("ReplaceContent", &LoadContentFromTrigger::ReplaceContent);
        properties.Argument("DontReplace", &LoadContentFromTrigger::DontReplace)
            .Hint("SelectMultipleInstantiatedObjects");
    }

    LoadContentFromTrigger() { InitInStart = false; }

    void Init() override;

    std::string TriggerId;
    KorvelTriggerType TriggerType = KorvelTriggerType::Addressable;
    /// Load without the loader animation.
    bool HideAnimation = false;
    bool ReplaceContent = false;
    /// A JSON array of content identifiers to keep when replacing.
    std::string DontReplace;

private:
    friend struct Replacement;
    void loadTrigger(ContentController& controller) const;
    void onCampaignLoaded();

    std::vector<korvel::Handle<korvel::GameObject>> removeList;
    korvel::Handle<ContentController> controller;
};

} // namespace Korvel::Behaviours
