#pragma once

#include "client/models/Campaign.h"
#include "engine/scene/Component.h"
#include "engine/scene/Task.h"

#include <string>

namespace Korvel {

/// Saves a trigger for offline use: writes its campaign and trigger records, downloads each
/// content file not yet saved, one after another, then the trigger's recognition dataset when none
/// is saved, and destroys its own scene object ("AssetSaver", a root of its own, so that the save
/// goes on when the content leaves the view). Everything goes to the folder of the trigger whose
/// content was loaded last. A failed download (no answer or an HTTP error) saves nothing; the next
/// save fills the gap.
class AssetSaver final : public korvel::Component {
public:
    static constexpr const char* ObjectName = "AssetSaver";

    /// Starts the save and returns at once.
    void SaveAssets(const std::string& datasetUrl,
                    const KorvelLibrary::Models::Ref<KorvelLibrary::Models::Campaign>& campaign,
                    const KorvelLibrary::Models::Ref<KorvelLibrary::Models::Trigger>& lastLoadedTrigger);

    /// The address a content is saved from, or "" for a kind that is not saved or has none.
    static std::string DownloadAddress(const KorvelLibrary::Models::Content& content);

private:
    korvel::Task Save(std::string datasetUrl,
                      KorvelLibrary::Models::Ref<KorvelLibrary::Models::Campaign> campaign,
                      KorvelLibrary::Models::Ref<KorvelLibrary::Models::Trigger> trigger);
};

} // namespace Korvel
