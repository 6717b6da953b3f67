#pragma once

#include "engine/scene/Component.h"

#include <map>
#include <optional>
#include <string>

namespace Korvel {

/// Session and event hits for a web-analytics collector (measurement protocol 1): a session-start
/// hit when it starts and on every resume, a session-end hit on pause and quit, and event hits on
/// request. Release builds only: in a debug build it sends nothing.
class WebAnalytics final : public korvel::Component {
public:
    /// The session-end hit holds the main thread at most this long (real seconds).
    static constexpr double SessionEndWaitSeconds = 2;

    /// Sends an event hit; nothing when any argument is missing. Empty category and label are
    /// left out of the hit. The answer is never read.
    void LogEvent(const std::optional<std::string>& action, const std::optional<std::string>& category,
                  const std::optional<std::string>& label);

    bool HasInitialized() const { return hasInitialized; }
    /// The headers of every hit after the first.
    const std::multimap<std::string, std::string>& Headers() const { return headers; }

    /// The text of a hit: the common fields, `specific` and the cache-busting number.
    std::string HitText(const std::string& specific) const;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void SendSessionStart();
    void SendSessionEnd();
    void Send(const std::string& text) const;
    static bool Enabled();

    std::string url;
    std::string propertyID;
    std::string appName = "Korvel";
    std::string appVersion;
    std::string bundleID;
    std::string screenRes;
    std::string clientID;
    std::string lang;
    std::string agent;
    std::multimap<std::string, std::string> headers;
    bool hasInitialized = false;
};

} // namespace Korvel
