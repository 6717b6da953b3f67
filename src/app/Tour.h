#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace korvel {

class DriveSession;

/// The first-start tour that `korvel` plays when it has no display: through the onboarding (every
/// permission allowed) with the phone over the poster, to its content, back to scanning, then to
/// the marker, the can and the cloud-only print, with a screenshot at each stop.
class Tour {
public:
    /// Plays the tour on `session`, writing the screenshots into `folder` (made when missing),
    /// until it ends or `stop` says so between two steps. Returns the files written; a step that
    /// fails is logged and the tour goes on.
    static std::vector<std::filesystem::path> Play(DriveSession& session, const std::filesystem::path& folder,
                                                   const std::function<bool()>& stop);
};

} // namespace korvel
