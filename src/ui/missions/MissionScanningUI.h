#pragma once

#include "contracts/records/MissionData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "widgets/UIButton.h"

namespace korvel {
class RectTransform;
}

namespace Korvel {

class PresentationUIImage;

/// One event's icon on the scanner's mission panel: a tap opens the Missions screen.
class MissionScanningUIElement final : public UIButton {
public:
    static void Describe(korvel::Properties<MissionScanningUIElement>& properties);

    /// Hidden without a picture; grey until the event is completed.
    void SetData(const MissionEventData& data);

    korvel::Handle<PresentationUIImage> EventImage;

protected:
    void OnStart() override;
};

/// The mission panel on the scanner screen: the mission's picture and one icon per event.
class MissionScanningUI final : public korvel::Component {
public:
    static void Describe(korvel::Properties<MissionScanningUI>& properties);

    /// Builds the icons once.
    void Init(const MissionData& mission);

    korvel::Handle<korvel::RectTransform> ElementParent;
    korvel::Handle<PresentationUIImage> MissionImage;
};

} // namespace Korvel
