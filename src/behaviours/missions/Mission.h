#pragma once

#include "contracts/AbstractKorvelBehaviour.h"
#include "contracts/records/KorvelTriggerType.h"

#include <string>

namespace Korvel::Behaviours {

/// One language version of a mission, as the back office describes it. It runs nothing: mission
/// events read it as data when they store the user's progress.
class Mission final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<Mission>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("ID", &Mission::ID);
        properties.Argument("Name", &Mission::Name);
        properties.Argument("Description", &Mission::Description);
        properties.Argument("ImageUrl", &Mission::ImageUrl);
        properties.Argument("RewardInstructions", &Mission::RewardInstructions);
        properties.Argument("RewardUrl", &Mission::RewardUrl);
        properties.Argument("Deletable", &Mission::Deletable);
        properties.Argument("Language", &Mission::Language).Hint("SelectFromLanguages");
        properties.Argument("EventsNeededForReward", &Mission::EventsNeededForReward);
        properties.Argument("ContentButton", &Mission::ContentButton);
        properties.Argument("TriggerId", &Mission::TriggerId).Hint("SelectFromTriggers");
        properties.Argument("TriggerType", &Mission::TriggerType);
    }

    Mission() { InitInStart = true; }

    std::string ID;
    std::string Name;
    std::string Description;
    std::string ImageUrl;
    std::string RewardInstructions;
    std::string RewardUrl;
    bool Deletable = false;
    /// Two letters.
    std::string Language;
    /// 0, or more than there are events, means all of them.
    int EventsNeededForReward = 0;
    /// The missions page's button that opens the trigger below.
    std::string ContentButton;
    std::string TriggerId;
    KorvelTriggerType TriggerType = KorvelTriggerType::Addressable;

private:
    void OnDestroy() override { Done(); }
};

} // namespace Korvel::Behaviours
