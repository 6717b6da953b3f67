/*
 * Keeps the app's dealings with the system in one shared ApplicationState: getters read it, while
 * the frame rate and Quit leave requests there for the host. OpenUrl goes further and calls the
 * host's opener once the address has passed its checks. Deep links come the other way, through
 * ActivateDeepLink to the event's handlers.
 */
#include "platform/phone/Application.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "platform/Uri.h"

namespace korvel::Application {
namespace {
struct Events {
    Event<const std::string&> deepLinkActivated;
};
} // namespace

ApplicationState& State() {
    return Static<ApplicationState>();
}
const std::string& Version() {
    return State().version;
}
const std::filesystem::path& PersistentDataPath() {
    return State().persistentDataPath;
}
const std::filesystem::path& TemporaryCachePath() {
    return State().temporaryCachePath;
}
int TargetFrameRate() {
    return State().targetFrameRate;
}
void SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}
void Quit() {
    // Logged on the first request only; a repeated Quit leaves the flag as it is.
    if (!State().quitRequested) {
        Log::Info("The app asks to quit");
    }
    State().quitRequested = true;
}
bool QuitRequested() {
    return State().quitRequested;
}

bool OpenUrl(std::string_view url) {
    auto parsed = Uri::ParseAbsolute(url);
    if (!parsed) {
        Log::Warning("Not opening \"{}\": {}", url, parsed.Error());
        return false;
    }
    static constexpr std::string_view schemes[] = {"http", "https", "mailto", "tel", "market"};
    if (std::find(std::begin(schemes), std::end(schemes), parsed->scheme) == std::end(schemes)) {
        Log::Warning("Not opening \"{}\": the scheme \"{}\" is not opened from the app", url, parsed->scheme);
        return false;
    }
    ApplicationState& state = State();
    // Recorded before the opener is looked at, so an address that passed the checks is listed even
    // when the result is false.
    state.openedUrls.emplace_back(url);
    if (!state.openUrl) {
        Log::Info("Opening {}: nothing here opens addresses", url);
        return false;
    }
    return state.openUrl(std::string(url));
}

const std::string& AbsoluteUrl() {
    return State().absoluteUrl;
}
Event<const std::string&>& DeepLinkActivated() {
    return Static<Events>().deepLinkActivated;
}
void ActivateDeepLink(const std::string& url) {
    // Stored before the event is raised, so a handler that reads AbsoluteUrl() gets the new link,
    // not the previous one.
    State().absoluteUrl = url;
    DeepLinkActivated().Raise(url);
}

} // namespace korvel::Application
