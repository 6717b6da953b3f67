#pragma once

#include <string>

namespace Korvel {

/// The scene object of one loaded trigger, as behaviours and restrictions below it see it. The
/// content parent implements it; content finds its parent as the nearest ancestor with one.
class IContentParent {
public:
    virtual ~IContentParent() = default;
    /// The identifier of the trigger loaded into this parent; empty before one is loaded.
    virtual std::string LoadedTriggerId() const = 0;
};

} // namespace Korvel
