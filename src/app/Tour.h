#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace korvel {

class DriveSession;

/// The first-start tour that `korvel` plays when it has no display: through the onboarding (every
/// permission allowed), over the scanner while the datasets arrive, to the poster, the marker, the
/// can and the cloud-only print, with a screenshot at each stop.
class Tour {
public:
    /// Plays the tour on `session`, writing the screenshots into `folder` (made when missing).
    /// Returns the files written; a stop that fails is logged and the tour goes on.
    static std::vector<std::filesystem::path> Play(DriveSession& session,
                                                   const std::filesystem::path& folder);
};

} // namespace korvel
