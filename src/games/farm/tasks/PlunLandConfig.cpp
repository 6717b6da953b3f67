/*
 * Holds the popup texts of the task flow and tracks which config component is in use. OnCreate
 * makes the newest component the current one and destroys the one before it, and OnDestroy clears
 * the entry. Instance reads that entry, which lives in static storage and not in a component.
 */
#include "games/farm/tasks/PlunLandConfig.h"

#include "base/Statics.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"

namespace Korvel::Farm {
namespace {

struct ConfigInUse {
    korvel::Handle<PlunLandConfig> config;
};

} // namespace

void PlunLandConfig::Describe(korvel::Properties<PlunLandConfig>& properties) {
    properties.Field("InfoTitle", &PlunLandConfig::InfoTitle);
    properties.Field("InfoText", &PlunLandConfig::InfoText);
    properties.Field("InfoLinkURL", &PlunLandConfig::InfoLinkURL);
    properties.Field("InfoLinkText", &PlunLandConfig::InfoLinkText);
    properties.Field("IntroTitle", &PlunLandConfig::IntroTitle);
    properties.Field("IntroText", &PlunLandConfig::IntroText);
    properties.Field("Intro2Text", &PlunLandConfig::Intro2Text);
    properties.Field("Intro3Text", &PlunLandConfig::Intro3Text);
    properties.Field("Intro4Text", &PlunLandConfig::Intro4Text);
    properties.Field("TaskDoneQueryTitle", &PlunLandConfig::TaskDoneQueryTitle);
    properties.Field("TaskDoneQueryText", &PlunLandConfig::TaskDoneQueryText);
    properties.Field("TaskTooSoonTitle", &PlunLandConfig::TaskTooSoonTitle);
    properties.Field("TaskTooSoonText", &PlunLandConfig::TaskTooSoonText);
    properties.Field("RewardTitle", &PlunLandConfig::RewardTitle);
    properties.Field("RewardText", &PlunLandConfig::RewardText);
    properties.Field("TaskNotDoneTitle", &PlunLandConfig::TaskNotDoneTitle);
    properties.Field("TaskNotDoneText", &PlunLandConfig::TaskNotDoneText);
    properties.Field("NoTaskAvailableTitle", &PlunLandConfig::NoTaskAvailableTitle);
    properties.Field("NoTaskAvailableText", &PlunLandConfig::NoTaskAvailableText);
}

// Null before a config is created and after the current one is destroyed, so callers check it;
// PlunLandScanMain then adds a config of its own.
PlunLandConfig* PlunLandConfig::Instance() {
    return korvel::Static<ConfigInUse>().config.Get();
}

void PlunLandConfig::OnCreate() {
    ConfigInUse& inUse = korvel::Static<ConfigInUse>();
    if (inUse.config && inUse.config.Get() != this) {
        GetScene().Destroy(inUse.config.Get());
    }
    // Set after Destroy, so it holds whether the older config's OnDestroy runs at once or later.
    inUse.config = this;
}

void PlunLandConfig::OnDestroy() {
    ConfigInUse& inUse = korvel::Static<ConfigInUse>();
    // An older config destroyed late finds its successor here and must not clear it.
    if (inUse.config.Get() == this) {
        inUse.config = nullptr;
    }
}

} // namespace Korvel::Farm
