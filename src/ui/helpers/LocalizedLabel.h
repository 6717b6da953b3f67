#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

#include <string>

namespace Korvel {

/// Gives the label on its object the localized text of `Key` at its first frame (the languages load after the
/// menu is made), so that a template's fixed texts follow the device's language.
class LocalizedLabel final : public korvel::Component {
public:
    static void Describe(korvel::Properties<LocalizedLabel>& properties) {
        properties.Field("Key", &LocalizedLabel::Key);
    }

    std::string Key;

protected:
    void OnStart() override;
};

} // namespace Korvel
