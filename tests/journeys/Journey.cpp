/*
 * Runs the app as a child process and drives it over two pipes: a command line goes to its
 * standard input, one JSON line comes back from its standard output, and its error output is
 * appended to a log in the temporary folder. Every exchange passes through Do, which starts the
 * app when none is running; the stepping, settling and looking helpers are loops over Do and the
 * object dump. pid, the two pipe ends, pending and owedAnswers describe the current process and
 * are set afresh by Start. Changes to the served campaign files touch only the copy in the
 * temporary folder.
 */
#include "Journey.h"

#include "base/Text.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace korvel::testing {
namespace {

const std::filesystem::path Samples(KORVEL_SAMPLES);

/// How long one command may take before the journey gives up on the app (settle takes up to 10).
constexpr int AnswerTimeoutMs = 60'000;

} // namespace

// Members are initialised in the order the class declares them, so folder exists before the paths
// built on it. The comma expression copies the samples first and then yields served, so the
// backend is constructed on a folder that is already filled.
Journey::Journey(Options options)
    : options(std::move(options)), served(folder / "backend"), data(folder / "data"),
      config(folder / "config.json"), errors(folder / "app.err"),
      backend((std::filesystem::copy(Samples / "backend", served, std::filesystem::copy_options::recursive),
               served),
              Samples / "datasets" / "korvel-samples") {}

// The body runs before the members are destroyed, so the app has ended before its backend and data
// folder go.
Journey::~Journey() {
    if (pid > 0) {
        Quit();
    }
}

bool Journey::Start() {
    if (pid > 0) {
        return true;
    }
    // Port 0 means the backend has not been started. A start after Quit skips this block and
    // reuses the running backend and the config already written for it.
    if (backend.Port() == 0) {
        if (Status started = backend.Start(); !started) {
            std::ofstream(errors) << started.Error();
            return false;
        }
        if (Status written = backend.WriteConfig(config); !written) {
            std::ofstream(errors) << written.Error();
            return false;
        }
    }
    std::vector<std::string> args{KORVEL_BUILD_DIR "/korvel-drive", "--config", config.string(), "--data-dir",
                                  data.string()};
    if (!options.device.empty()) {
        const std::filesystem::path device = folder / "device.json";
        std::ofstream(device) << options.device;
        args.insert(args.end(), {"--device", device.string()});
    }
    if (!options.camera.empty()) {
        args.insert(args.end(), {"--camera", options.camera});
    }
    if (!options.link.empty()) {
        args.push_back(options.link);
    }
    // in carries commands to the app, out carries its answers; index 0 is the reading end of each.
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // Appending keeps the log of earlier runs, which LogMentions counts over.
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // The child must not keep the parent's ends: holding the writing end of its own input, it
    // would never see end of input when Quit closes toApp.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // argv points into the strings of args, so args must neither change nor go away before the
    // spawn.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends. With out[1] still open here, a read after the app's death
    // would never report end of file, and ReadAnswer would wait out its whole timeout.
    close(in[0]);
    close(out[1]);
    if (spawned != 0) {
        close(in[1]);
        close(out[0]);
        return false;
    }
    pid = child;
    toApp = in[1];
    fromApp = out[0];
    // Unread bytes and owed answers belonged to the previous process; kept, they would be taken
    // for answers of this one.
    pending.clear();
    owedAnswers = 0;
    return true;
}

// Closing the command pipe is the app's signal to end. It gets 30 seconds, then is killed; -1
// stands both for that and for no app running.
int Journey::Quit() {
    if (pid <= 0) {
        return -1;
    }
    close(toApp);
    // Marked as closed so that Reap does not close the same number again, which might by then
    // belong to another descriptor.
    toApp = -1;
    const std::optional<int> code = Reap(30'000);
    if (!code) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        close(fromApp);
        fromApp = -1;
        pid = -1;
    }
    return code.value_or(-1);
}

std::optional<int> Journey::Ended(int waitMs) {
    return pid > 0 ? Reap(waitMs) : std::nullopt;
}

// Polls every 10 ms and looks before it checks the time, so a wait of 0 still looks once and a
// wait of 30 looks four times, at 0, 10, 20 and 30. On success it resets pid, which lets Start run
// the app again.
std::optional<int> Journey::Reap(int waitMs) {
    int status = 0;
    for (int waited = 0;; waited += 10) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            break;
        }
        if (waited >= waitMs) {
            return std::nullopt;
        }
        usleep(10'000);
    }
    if (toApp >= 0) {
        close(toApp);
        toApp = -1;
    }
    close(fromApp);
    fromApp = -1;
    pid = -1;
    // Death by a signal is reported the way shells do it: signal 11 gives 139.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The deadline is fixed at entry, so an answer arriving in pieces does not extend it. Timeout, end
// of file and a read error all give nothing, and a half-received line stays in pending for the
// next call.
std::optional<std::string> Journey::ReadAnswer(int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (pending.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd wait{fromApp, POLLIN, 0};
        char buffer[65536];
        ssize_t got = 0;
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0 ||
            (got = read(fromApp, buffer, sizeof buffer)) <= 0) {
            return std::nullopt;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
    }
    const std::size_t end = pending.find('\n');
    std::string answer = pending.substr(0, end);
    // Only the returned line is removed: from "a\nb" the answer is "a", and "b" waits for the rest
    // of its line.
    pending.erase(0, end + 1);
    return answer;
}

Json Journey::Do(const std::string& command) {
    if (pid <= 0 && !Start()) {
        return Json{{"ok", false}, {"error", "the app did not start: " + Errors()}};
    }
    // A command that took too long still answers later: that answer is not this command's. Without
    // waiting for it, every answer from here on would be the one to the command before.
    for (; owedAnswers > 0; --owedAnswers) {
        // On failure the count stays as it is and the new command is not sent, so the next Do
        // waits for the same late answer first.
        if (!ReadAnswer(AnswerTimeoutMs)) {
            return Json{{"ok", false},
                        {"error", fmt::format("still no answer to an earlier command, so none to \"{}\": {}",
                                              command, Errors())}};
        }
    }
    const std::string line = command + "\n";
    if (write(toApp, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        return Json{{"ok", false}, {"error", "the app does not read its input: " + Errors()}};
    }
    const std::optional<std::string> answer = ReadAnswer(AnswerTimeoutMs);
    if (!answer) {
        ++owedAnswers;
        return Json{{"ok", false}, {"error", fmt::format("no answer to \"{}\": {}", command, Errors())}};
    }
    auto parsed = ParseJson(*answer, "korvel-drive");
    return parsed ? *parsed : Json{{"ok", false}, {"error", "not JSON: " + *answer}};
}

// A failed dump gives an empty array, so callers can loop over the result without a check.
Json Journey::Objects() {
    Json dump = Do("dump");
    return dump.contains("objects") ? dump["objects"] : Json::array();
}

std::optional<Json> Journey::Find(const Json& objects, const std::string& name) {
    for (const Json& object : objects) {
        if (object.value("name", "") == name && object.value("active", false)) {
            return object;
        }
    }
    return std::nullopt;
}

// An active object whose screen entry is not an array counts as not shown. Coordinates are cut to
// whole pixels: 270.9 becomes 270.
std::optional<std::pair<int, int>> Journey::ScreenOf(const Json& objects, const std::string& name) {
    const std::optional<Json> found = Find(objects, name);
    if (!found || !(*found)["screen"].is_array()) {
        return std::nullopt;
    }
    return std::pair{static_cast<int>((*found)["screen"][0].get<double>()),
                     static_cast<int>((*found)["screen"][1].get<double>())};
}

bool Journey::Settle() {
    Json answer;
    for (int attempt = 0; attempt < 6; ++attempt) {
        answer = Do("settle");
        if (answer.value("ok", false)) {
            return true;
        }
    }
    settleFailure = answer.value("error", std::string());
    return false;
}

bool Journey::PassOnboarding() {
    // Each onboarding page has one button; the system's answers are yes.
    Do("step 30");
    // Ends at the first click that finds no button, or after five pages.
    for (int page = 0; page < 5 && Do("click OK").value("ok", false); ++page) {
        Do("step 20");
    }
    return Settle();
}

// The condition is tested before the first step and again after the last. Steps come in whole
// chunks: 25 frames at 10 a time make three steps, 30 frames, and four tests.
bool Journey::StepUntil(const std::function<bool(const Json&)>& condition, int frames, int chunk) {
    for (int stepped = 0;; stepped += chunk) {
        if (condition(Objects())) {
            return true;
        }
        if (stepped >= frames || !Do(fmt::format("step {}", chunk)).value("ok", false)) {
            return false;
        }
    }
}

bool Journey::StepUntilText(const std::string& text, int frames) {
    return StepUntil(
        [&](const Json& objects) {
            for (const Json& object : objects) {
                if (object.value("active", false) &&
                    object.value("text", "").find(text) != std::string::npos) {
                    return true;
                }
            }
            return false;
        },
        frames);
}

// The file is named after the campaign, so serving the same name again replaces it; the reload
// makes the running backend take it up.
bool Journey::ServeCampaign(const std::string& name,
                            const std::vector<std::pair<std::string, Json>>& triggers) {
    Json listed = Json::array();
    for (const auto& [identifier, contents] : triggers) {
        listed.push_back({{"behavior", "addressable"},
                          {"Id", "t-" + identifier},
                          {"Name", identifier},
                          {"Identifier", identifier},
                          {"ScaleFactor", 1},
                          {"Contents", contents}});
    }
    const Json campaign = {{"Id", "c-" + name},
                           {"Name", name},
                           {"CreatedDate", "2026-06-01T09:00:00Z"},
                           {"UpdatedDate", "2026-11-20T14:30:00Z"},
                           {"PublishStartDate", "2026-06-01T00:00:00Z"},
                           {"PublishEndDate", "2027-06-01T00:00:00Z"},
                           {"CanBeSaved", false},
                           {"Company", {{"Id", "k-1"}, {"Name", "Korvel Samples"}, {"Assigned", true}}},
                           {"PresentationInfo", {{"Name", name}, {"PresentationObjects", Json::array()}}},
                           {"Triggers", listed}};
    std::ofstream(served / "campaigns" / (name + ".json")) << campaign.dump(2);
    return static_cast<bool>(backend.Reload());
}

bool Journey::LookUntilShown(const std::string& print, const std::string& shown, int frames) {
    if (!Do("look floor").value("ok", false)) {
        return false;
    }
    Do("step 60");
    if (!Do("look " + print).value("ok", false)) {
        return false;
    }
    // Asks for a screen position, not just an active object, whereas LookAwayUntilHidden waits
    // until no active object has the name.
    auto shows = [&](const Json& objects) { return ScreenOf(objects, shown).has_value(); };
    if (StepUntil(shows, frames)) {
        return true;
    }
    // On a loaded machine the decoding workers, which run at a lower priority, can fall behind
    // the frames: wait for what is pending, then look once more.
    return Settle() && StepUntil(shows, 60);
}

bool Journey::PlaceInPlayground(int frames) {
    // The tap is sent only once the hint is there; 270 is half of the 540 pixel width of a shot.
    return StepUntil([](const Json& objects) { return Find(objects, "TapToPlace").has_value(); }, frames) &&
           Do("tap 270 480").value("ok", false);
}

bool Journey::LookAwayUntilHidden(const std::string& shown, int frames) {
    return Do("look floor").value("ok", false) &&
           StepUntil([&](const Json& objects) { return !Find(objects, shown).has_value(); }, frames);
}

// campaign includes the file extension here, unlike the name given to ServeCampaign. Nothing is
// reloaded, which is why this belongs before Start.
void Journey::AddTriggerBehaviour(const std::string& campaign, const std::string& identifier,
                                  const Json& behaviour) {
    const std::filesystem::path file = served / "campaigns" / campaign;
    Json record = Json::parse(std::ifstream(file));
    for (Json& trigger : record["Triggers"]) {
        if (trigger.value("Identifier", "") == identifier) {
            trigger["Behaviors"].push_back(behaviour);
        }
    }
    std::ofstream(file) << record.dump(2);
}

// The slashes on both sides keep identifiers apart: "poster" matches a path ending in "/poster/"
// but not one ending in "/big-poster/".
int Journey::CampaignRequests(const std::string& identifier) const {
    // The campaign API's trigger route: .../triggers/KIND/IDENTIFIER/
    const std::string ending = "/" + identifier + "/";
    int count = 0;
    for (const sample::ReceivedRequest& request : backend.Received()) {
        count += request.path.find("/triggers/") != std::string::npos && request.path.ends_with(ending);
    }
    return count;
}

// Files are numbered, so two shots of the same name do not collide in the folder; the name serves
// only the kept copy. Any failure gives an empty image, which a test notices by its width.
Image Journey::Shot(const std::string& name) {
    const std::filesystem::path file = folder / fmt::format("shot-{}.png", ++shots);
    if (!Do("shot " + file.string()).value("ok", false)) {
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (const char* keep = std::getenv("KORVEL_SHOTS")) {
        std::filesystem::create_directories(keep);
        std::filesystem::copy_file(file, std::filesystem::path(keep) / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    auto image = ImageCodec::Decode(bytes.str(), file.string());
    return image ? *image : Image{};
}

std::string Journey::Errors() const {
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    // Added last so that the cut to the final 4000 characters keeps it.
    if (!settleFailure.empty()) {
        all += "\n" + settleFailure;
    }
    // The end of the log says why.
    return all.size() > 4000 ? all.substr(all.size() - 4000) : all;
}

// Counts matches that do not overlap: "aa" occurs twice in "aaaa". The text must not be empty, as
// the search moves on by its length.
int Journey::LogMentions(const std::string& text) const {
    std::ifstream in(errors);
    std::stringstream log;
    log << in.rdbuf();
    const std::string all = log.str();
    int count = 0;
    for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size())) {
        ++count;
    }
    return count;
}

// The area is a square, clipped at the image's edges: radius 10 covers 21 x 21 = 441 pixels, but
// at x = 0 only 11 columns, 231 pixels.
std::array<double, 4> MeanColour(const Image& image, int x, int y, int radius) {
    std::array<double, 4> sum{0, 0, 0, 0};
    int count = 0;
    for (int row = std::max(0, y - radius); row <= std::min(image.height - 1, y + radius); ++row) {
        for (int column = std::max(0, x - radius); column <= std::min(image.width - 1, x + radius);
             ++column) {
            const std::uint8_t* pixel = image.Row(row) + static_cast<std::size_t>(column) * 4;
            for (int c = 0; c < 4; ++c) {
                sum[static_cast<std::size_t>(c)] += pixel[c];
            }
            ++count;
        }
    }
    for (double& value : sum) {
        // With no pixel inside the image the count is 0; dividing by 1 instead leaves the mean at
        // zero.
        value /= std::max(count, 1);
    }
    return sum;
}

} // namespace korvel::testing
