#include "app/Tour.h"

#include "base/Json.h"
#include "base/Log.h"
#include "host/Signals.h"
#include "host/drive/DriveSession.h"
#include "platform/phone/Application.h"
#include "services/localization/Localization.h"

#include <nlohmann/json.hpp>

namespace korvel {
namespace {

/// Runs one command; whether the app answered "ok". Once the app is told to stop, the rest of the
/// tour is skipped.
bool Run(DriveSession& session, const std::string& command, bool quiet = false) {
    if (QuitSignalled() || Application::QuitRequested()) {
        return false;
    }
    const std::string answer = session.Execute(command);
    auto parsed = ParseJson(answer, "the tour");
    const bool ok = parsed && parsed->value("ok", false);
    if (!ok && !quiet) {
        Log::Warning("Tour: {}: {}", command, answer);
    }
    return ok;
}

} // namespace

std::vector<std::filesystem::path> Tour::Play(DriveSession& session, const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::vector<std::filesystem::path> shots;
    auto shot = [&](const std::string& name) {
        const std::filesystem::path file = folder / (name + ".png");
        if (Run(session, "shot " + file.string())) {
            shots.push_back(file);
        }
    };

    Run(session, "step 30");
    shot("1-onboarding");
    // Each onboarding page asks with one button; the permissions behind them are allowed.
    const std::string ok = Korvel::Utils::Localization::GetString("Confirmation.OkButton");
    for (int page = 0; page < 6 && !ok.empty(); ++page) {
        if (!Run(session, "click " + ok, true)) {
            break;
        }
        Run(session, "step 20");
    }
    Run(session, "look floor");
    Run(session, "step 45");
    shot("2-scanner");
    Run(session, "settle");

    const std::pair<const char*, const char*> stops[] = {
        {"poster", "3-poster"}, {"marker", "4-marker"}, {"can", "5-can"}, {"cloud", "6-cloud"}};
    for (const auto& [target, name] : stops) {
        Run(session, std::string("look ") + target);
        // Recognition, the campaign and its media, then a moment for the content to grow in.
        Run(session, "step 20");
        Run(session, "settle");
        Run(session, "step 60");
        shot(name);
    }
    return shots;
}

} // namespace korvel
