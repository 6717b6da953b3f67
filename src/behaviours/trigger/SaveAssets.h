#pragma once

#include "contracts/AbstractKorvelBehaviour.h"

#include <string>

namespace Korvel::Behaviours::Trigger {

/// Saves its trigger for offline use once the content is in place: the campaign and trigger
/// records, each content file not saved yet and, when none is saved for the trigger, the
/// recognition dataset at `DatasetURL`. The save runs on its own object and outlives the content.
class SaveAssets final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<SaveAssets>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("DatasetURL", &SaveAssets::DatasetURL);
    }

    /// The address of the trigger's recognition dataset (a ZIP); empty saves none.
    std::string DatasetURL;

    void Init() override;
};

} // namespace Korvel::Behaviours::Trigger
