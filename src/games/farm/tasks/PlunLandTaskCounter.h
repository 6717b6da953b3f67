#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "engine/scene/Task.h"

#include <string>

namespace korvel {
class Label;
}

namespace Korvel::Farm {

/// The farm's count of tasks: the player's own ("3/12"), and everyone's from the count service
/// once it reaches a thousand ("12 345").
class PlunLandTaskCounter final : public korvel::Component {
public:
    static void Describe(korvel::Properties<PlunLandTaskCounter>& properties);

    /// Below this the global count stays hidden.
    static constexpr int ShownFrom = 1000;

    korvel::Handle<korvel::Label> PrivateTaskCountText;
    korvel::Handle<korvel::Label> GlobalTopText;
    korvel::Handle<korvel::Label> GlobalBottomText;
    korvel::Handle<korvel::Label> GlobalTaskCountText;
    /// The number of tasks there are.
    int TaskCount = 0;
    /// The count service's address (it answers a GET with a decimal number); the configured one
    /// when empty.
    std::string TaskCountUrl;

    /// Asks the service again.
    void updateGlobalTaskCount();
    /// 1234567 as "1 234 567".
    static std::string GroupDigits(int count);

private:
    void OnStart() override;
    korvel::Task fetch();
    void showGlobal(int count);
};

} // namespace Korvel::Farm
