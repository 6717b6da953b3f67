#pragma once

#include "sample-backend/SampleBackend.h"

#include "base/Json.h"
#include "platform/Image.h"
#include "platform/TemporaryFolder.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvel::testing {

/// The app as a user meets it: `korvel-drive` as its own process over a fresh data folder, talking
/// real HTTP to a sample backend that serves a copy of the sample campaigns (so a journey may
/// change them), and seeing the virtual room through its camera. Commands and answers are those of
/// korvel-drive, one JSON line each.
class Journey {
public:
    struct Options {
        /// `--device` file contents; empty for the default phone.
        std::string device;
        /// `--camera`; empty for the room.
        std::string camera;
        /// A deep link on the command line.
        std::string link;
    };

    Journey() : Journey(Options{}) {}
    explicit Journey(Options options);
    ~Journey();

    /// Starts korvel-drive (again, after Quit: same data folder, same backend). False, with the
    /// reason in Errors(), when it does not start.
    bool Start();
    /// Ends the app as end of input does; its exit code.
    int Quit();
    /// When the app has ended by itself (within `waitMs`), its exit code, and Start runs it again;
    /// nothing while it runs.
    std::optional<int> Ended(int waitMs = 0);

    /// One command; its answer (`{"ok": false, ...}` when the app did not answer in time).
    Json Do(const std::string& command);
    /// `dump`'s objects.
    Json Objects();
    /// The first active object named `name` in a dump, or null.
    static std::optional<Json> Find(const Json& objects, const std::string& name);
    /// The screen centre of the first active object named `name`, in screenshot pixels.
    static std::optional<std::pair<int, int>> ScreenOf(const Json& objects, const std::string& name);
    /// Steps until no transfer or decoding is pending. One `settle` gives up after 10 s of real
    /// time, which a loaded machine can need for the datasets alone: this asks again, for up to a
    /// minute. False, with what was still pending in Errors(), when the work never ended.
    bool Settle();
    /// Says yes on every onboarding page and waits until the datasets are in: the scanner is
    /// ready. False when it never got there.
    bool PassOnboarding();
    /// Steps up to `frames` frames, `chunk` at a time, until `condition` holds on a dump.
    bool StepUntil(const std::function<bool(const Json& objects)>& condition, int frames = 600,
                   int chunk = 10);
    /// Until an active object shows a text containing `text`.
    bool StepUntilText(const std::string& text, int frames = 600);
    /// Turns to `print` from the floor, so that no other print passes by on the way, and steps
    /// until the active object `shown` is on the screen; when `frames` are spent, waits for the
    /// pending work once and looks again.
    bool LookUntilShown(const std::string& print, const std::string& shown, int frames = 900);
    /// Turns to the floor and steps until no active object is named `shown`.
    bool LookAwayUntilHidden(const std::string& shown, int frames = 300);
    /// Content off its print waits in the room's playground: once the floor is found and the tap
    /// hint shows, a tap at the reticle places it.
    bool PlaceInPlayground(int frames = 900);
    /// Adds a trigger behaviour record ({"Name": ..., "Arguments": [...]}) to the trigger
    /// `identifier` of the served campaign file `campaign` ("poster.json"); before Start.
    void AddTriggerBehaviour(const std::string& campaign, const std::string& identifier,
                             const Json& behaviour);
    /// Serves one more campaign, `name`, of addressable triggers: each (identifier, contents) a
    /// trigger at scale 1, opened by korvel://Addressable/IDENTIFIER. False when it does not read.
    bool ServeCampaign(const std::string& name, const std::vector<std::pair<std::string, Json>>& triggers);
    /// The campaign requests for trigger `identifier` that the backend has answered.
    int CampaignRequests(const std::string& identifier) const;
    /// The screen now, also kept as NAME.png in $KORVEL_SHOTS when that is set.
    Image Shot(const std::string& name);

    std::string Errors() const;
    /// How often the app's log, over every start, holds `text`.
    int LogMentions(const std::string& text) const;
    sample::SampleBackend& Backend() { return backend; }
    /// The copy of the sample campaigns the backend serves.
    const std::filesystem::path& CampaignFolder() const { return served; }
    const std::filesystem::path& DataFolder() const { return data; }

private:
    /// The next line the app writes, or nothing within `timeoutMs`.
    std::optional<std::string> ReadAnswer(int timeoutMs);
    /// Waits up to `waitMs` for the app to end; its exit code once it has, and the pipes are closed.
    std::optional<int> Reap(int waitMs);

    Options options;
    TemporaryFolder folder;
    std::filesystem::path served, data, config, errors;
    sample::SampleBackend backend;
    int toApp = -1, fromApp = -1;
    int pid = -1;
    std::string pending;
    /// Commands that timed out: their answers are still to come, ahead of any other.
    int owedAnswers = 0;
    int shots = 0;
    /// Why the last Settle() gave up.
    std::string settleFailure;
};

/// The mean colour (RGBA 0..255) of the pixels within `radius` of (x, y), screenshot coordinates.
std::array<double, 4> MeanColour(const Image& image, int x, int y, int radius);

} // namespace korvel::testing
