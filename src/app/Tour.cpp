#include "app/Tour.h"

#include "base/Json.h"
#include "base/Log.h"
#include "host/drive/DriveSession.h"
#include "services/localization/Localization.h"

#include <nlohmann/json.hpp>

namespace korvel {
namespace {

/// Runs the tour's commands until told to stop.
struct Steps {
    DriveSession& session;
    const std::function<bool()>& stop;

    /// Runs one command; whether the app answered "ok" (false once stopped).
    bool Run(const std::string& command, bool quiet = false) const {
        if (stop && stop()) {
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
};

} // namespace

std::vector<std::filesystem::path> Tour::Play(DriveSession& session, const std::filesystem::path& folder,
                                              const std::function<bool()>& stop) {
    const Steps steps{session, stop};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::vector<std::filesystem::path> shots;
    auto shot = [&](const std::string& name) {
        const std::filesystem::path file = folder / (name + ".png");
        if (steps.Run("shot " + file.string())) {
            shots.push_back(file);
        }
    };

    // While the onboarding asks for the camera and location, the phone points at no print (the
    // poster's view also shows the edge of its neighbour, which would win if it came first).
    const std::filesystem::path elsewhere =
        std::filesystem::path(KORVEL_SAMPLES) / "backend" / "files" / "media" / "welcome.png";
    steps.Run("camera " + elsewhere.string());
    steps.Run("step 30");
    shot("1-onboarding");
    const std::string ok = Korvel::Utils::Localization::GetString("Confirmation.OkButton");
    for (int page = 0; page < 6 && !ok.empty(); ++page) {
        if (!steps.Run("click " + ok, true)) {
            break;
        }
        steps.Run("step 20");
    }
    // The datasets arrive; then the poster is recognised and its campaign fetched.
    steps.Run("settle");
    steps.Run("camera room");
    steps.Run("look poster");
    steps.Run("step 30");
    steps.Run("settle");
    steps.Run("step 60");
    shot("2-poster");

    // Away to the floor (scanning again), then the other prints.
    steps.Run("look floor");
    steps.Run("step 60");
    shot("3-scanning");
    const std::pair<const char*, const char*> stops[] = {
        {"marker", "4-marker"}, {"can", "5-can"},     {"cloud", "6-cloud"},         {"farm", "7-farm"},
        {"soccer", "8-soccer"}, {"tasks", "9-tasks"}, {"colouring", "10-colouring"}};
    for (const auto& [target, name] : stops) {
        steps.Run("look floor");
        steps.Run("step 20");
        steps.Run(std::string("look ") + target);
        steps.Run("step 20");
        steps.Run("settle");
        steps.Run("step 60");
        shot(name);
    }

    // The menu: the dashboard with the sample campaigns, once the last notice has gone.
    steps.Run("look floor");
    steps.Run("step 300");
    // With content on the screen the first press may only take the scanner back to scanning.
    if (steps.Run("click Dashboard")) {
        steps.Run("step 30");
        steps.Run("click Dashboard", true);
        steps.Run("step 60");
        steps.Run("settle");
        steps.Run("step 30");
        shot("11-dashboard");
        steps.Run("back");
        steps.Run("step 30");
    }

    // The 3-D brush, opened by its link: one stroke drawn in the air.
    steps.Run("look floor");
    if (steps.Run("link korvel://Addressable/brush")) {
        steps.Run("step 60");
        steps.Run("settle");
        steps.Run("step 30");
        for (const char* at : {"200 400", "250 450", "300 420", "350 500", "300 560"}) {
            steps.Run(std::string("touch ") + at);
        }
        steps.Run("release");
        steps.Run("step 30");
        shot("12-air-drawing");
    }
    return shots;
}

} // namespace korvel
