#pragma once

#include "base/Log.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace Korvel {

/// The crash-reporting client of release builds: every logged error, failed assertion and
/// exception is posted as a JSON report to the crash-reporting service. The DSN
/// "scheme://KEY@HOST[:PORT][/PATH]/PROJECT" names the service; reports go to
/// scheme://HOST[:PORT][/PATH]/api/PROJECT/reports with the key in the header "X-Crash-Key".
class CrashReporter final : public korvel::Component {
public:
    /// The identifiers of the triggers whose content is in the scene; the content controller
    /// provides them. Per engine.
    using TriggerIdsProvider = std::function<std::vector<std::string>()>;
    static void SetTriggerIdsProvider(TriggerIdsProvider provider);

    /// Names `url` in the next report (the video that failed in every quality), when a reporter
    /// exists in the scene.
    static void AddContentURL(const std::string& url);

    void SetDSN(const std::string& dsn);
    /// The report's JSON for one message; reading it clears the content address.
    std::string BuildReport(const korvel::LogMessage& message);

    std::string contentURL;

protected:
    void OnCreate() override;

private:
    void Report(const korvel::LogMessage& message);

    std::string address;
    std::string key;
};

} // namespace Korvel
