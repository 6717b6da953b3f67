#include "sample-backend/SampleBackend.h"

#include "base/Json.h"
#include "base/Log.h"
#include "base/Text.h"
#include "engine/ar/cloud/CloudQuery.h"
#include "platform/Files.h"
#include "platform/Hash.h"
#include "platform/Image.h"
#include "platform/Uri.h"
#include "platform/Zip.h"
#include "vision/Recogniser.h"

#include <fmt/core.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

namespace korvel::sample {
namespace {

constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view HexDigits = "0123456789abcdef";
/// A stalled request is let go after this long even when nobody releases it.
constexpr auto LongestStall = std::chrono::seconds(60);
/// A cloud query dated further than this from the backend's time is refused (a replay).
constexpr double LongestClockSkew = 15 * 60;

/// The cloud recognition database: the sample targets that campaigns name as cloud triggers, and
/// the one that only the cloud knows. Widths in metres, as printed.
struct CloudTarget {
    // Also the name given to the recogniser and the key of `cloudMatches`, which is how a
    // recognition finds its answer.
    const char* id;
    const char* file;
    float width;
};
constexpr CloudTarget CloudDatabase[] = {
    {"poster", "poster.jpg", 0.3f}, {"cloud", "cloud.jpg", 0.25f},  {"farm", "farm.jpg", 0.3f},
    {"tasks", "tasks.jpg", 0.2f},   {"soccer", "soccer.jpg", 0.5f}, {"colouring", "colouring.jpg", 0.2f},
};

std::string RandomText(std::mt19937_64& random, std::size_t length, std::string_view alphabet) {
    // Both bounds are inclusive, hence the - 1. The alphabet must not be empty, or the bound would
    // wrap round to a huge index.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text(length, ' ');
    for (char& c : text) {
        c = alphabet[pick(random)];
    }
    return text;
}

/// A version-4 UUID in its usual form.
std::string RandomUuid(std::mt19937_64& random) {
    std::string hex = RandomText(random, 32, HexDigits);
    // The first digit of the third group holds the UUID's version.
    hex[12] = '4';
    // The first digit of the fourth group holds the variant: its top bits must be 10, so it is one
    // of 8, 9, a and b.
    hex[16] = HexDigits[8 + (random() % 4)];
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
           "-" + hex.substr(20);
}

/// The decoded segments of a path as sent, without empty ones at the end: "/a/b%2Fc/" gives
/// "a", "b/c".
std::vector<std::string> SegmentsOf(std::string_view path) {
    std::vector<std::string> segments;
    // Splitting comes before decoding; the other way round, an escaped slash would cut its segment
    // in two.
    for (const std::string& raw : Text::Split(path, '/')) {
        segments.push_back(Uri::Unescape(raw));
    }
    // The path's leading slash makes an empty first piece. Only that one goes, so an empty segment
    // in the middle still counts and keeps the path from matching a shorter route.
    if (!segments.empty() && segments.front().empty()) {
        segments.erase(segments.begin());
    }
    while (!segments.empty() && segments.back().empty()) {
        segments.pop_back();
    }
    return segments;
}

std::string MimeTypeOf(const std::filesystem::path& file) {
    static const std::pair<const char*, const char*> types[] = {
        {".json", "application/json"}, {".txt", "text/plain; charset=utf-8"},
        {".png", "image/png"},         {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},       {".webp", "image/webp"},
        {".mp4", "video/mp4"},         {".mp3", "audio/mpeg"},
        {".ogg", "audio/ogg"},         {".wav", "audio/wav"},
        {".glb", "model/gltf-binary"}, {".gltf", "model/gltf+json"},
        {".zip", "application/zip"},   {".xml", "application/xml"},
    };
    // Lower-cased first, so "PHOTO.JPG" is served as image/jpeg. An extension not in the table, or
    // none, falls through to the general binary type.
    const std::string extension = Text::ToLowerAscii(file.extension().string());
    for (const auto& [suffix, type] : types) {
        if (extension == suffix) {
            return type;
        }
    }
    return "application/octet-stream";
}

// A string comes back without its quotes and other values as JSON text, so an Id of 12 and an Id
// of "12" both match the path segment "12". A missing member and a JSON null both give an empty
// text.
std::string TextOf(const Json* value) {
    if (!value || value->is_null()) {
        return {};
    }
    return value->is_string() ? value->get<std::string>() : value->dump();
}

/// The member named exactly `key`, or null.
const Json* Exact(const Json& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    // Points into `object`, so it is valid only as long as that stays alive and unchanged.
    return found != object.end() ? &*found : nullptr;
}

void Answer(httplib::Response& response, int status, const Json& body) {
    response.status = status;
    response.set_content(DumpJson(body), "application/json");
}

void NotFound(httplib::Response& response) {
    Answer(response, 404, {{"detail", "Not found."}});
}

} // namespace

// The server's handler and thread keep a reference to this object, so it must stay in place until
// Stop has joined the thread. `folder`, `port` and `credentials` are set before the thread starts
// and only read while it runs, which is why requests read them without the lock.
struct SampleBackend::State {
    std::filesystem::path folder;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    SampleCredentials credentials;
    /// Swapped whole by a reload (under `mutex`); a request keeps the list it started with.
    std::shared_ptr<const std::vector<Json>> campaigns = std::make_shared<std::vector<Json>>();
    /// Where dataset folders are zipped.
    std::filesystem::path scratch;

    // Guards the members that change while the server runs. It is not recursive: a method that
    // locks it, such as Now or Campaigns, must not be called with it held.
    mutable std::mutex mutex;
    // One condition for several events: a request recorded, a stall begun, stalls released, the
    // backend stopping. Each waiter therefore checks its own predicate.
    mutable std::condition_variable changed;
    std::vector<Fault> faults;
    std::vector<ReceivedRequest> received;
    // An empty text leaves the version header off.
    std::string minimumVersion = "5.0.0";
    // When empty, the system clock is used.
    std::optional<DateTime> time;
    std::vector<std::string> exempted;
    // Filled by Login. Nothing takes a token out, so it stays good for the backend's lifetime.
    std::set<std::string> tokens;
    // Counts up rather than being a flag, so that a release frees the requests held at that moment
    // and not the ones that stall later.
    std::uint64_t releases = 0;
    /// Requests being held now.
    std::size_t stalled = 0;
    // Set by Stop and not cleared again; from then on a stall ends at once.
    bool stopping = false;
    std::function<void(const ReceivedRequest&)> observer;
    /// Competition draws and tokens; the draws come out the same at every start.
    std::mt19937_64 draws{1};
    std::mt19937_64 secrets{std::random_device{}()};

    /// The cloud database, made on the first query (it takes a moment); its pictures by id.
    std::filesystem::path cloudTargets;
    // Apart from `mutex`, since making the database and recognising take long, and other requests
    // should not wait for them.
    std::mutex cloudMutex;
    std::unique_ptr<vision::Recogniser> recogniser;
    std::map<std::string, CloudQuery::Match> cloudMatches;
    // Not empty once making the database has failed; the failure is kept and not tried again.
    std::string cloudProblem;

    std::string Root() const { return fmt::format("http://127.0.0.1:{}/", port); }
    std::string FilesRoot() const { return Root() + "files/"; }

    // Locks `mutex` itself. A time that was set stands still: repeated calls give the same value
    // until SetTime changes it.
    DateTime Now() const {
        std::lock_guard lock(mutex);
        if (time) {
            return *time;
        }
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        return DateTime::FromUnixSeconds(std::chrono::duration<double>(since).count());
    }

    void Handle(const httplib::Request& request, httplib::Response& response);
    std::optional<Fault> TakeFault(const std::string& path);
    /// False when the backend is stopping.
    bool Stall();
    void Route(const httplib::Request& request, ReceivedRequest& record, httplib::Response& response);
    void Api(const httplib::Request& request, const std::vector<std::string>& path,
             httplib::Response& response);
    void Login(const httplib::Request& request, httplib::Response& response);
    void Participate(const Json& campaign, const std::string& competitionId, const std::string& type,
                     httplib::Response& response);
    void Analytics(const httplib::Request& request, const std::vector<std::string>& path,
                   ReceivedRequest& record, httplib::Response& response);
    void FileHost(const std::vector<std::string>& path, httplib::Response& response);
    void DatasetList(const std::string& kind, httplib::Response& response);
    void DatasetArchive(const std::string& kind, const std::string& file, httplib::Response& response);
    void IpLookup(const httplib::Request& request, httplib::Response& response);
    /// The push, web-analytics, chat and crash-report services: each checks its credential and
    /// the request's form, and answers as its service would.
    void DeviceServices(const httplib::Request& request, const std::vector<std::string>& path,
                        httplib::Response& response);
    void CloudSearch(const httplib::Request& request, httplib::Response& response);
    /// Makes the cloud database once; false (with cloudProblem) when it cannot be made.
    bool LoadCloudDatabase();

    std::shared_ptr<const std::vector<Json>> Campaigns() const {
        std::lock_guard lock(mutex);
        return campaigns;
    }
    /// Reads every campaign file of the folder; fails naming the one that does not read.
    Result<std::vector<Json>> ReadCampaigns() const;

    // The first match wins. The result points into `campaigns`, so the caller has to hold that
    // list for as long as it uses the result.
    static const Json* CampaignById(const std::vector<Json>& campaigns, const std::string& id) {
        for (const Json& campaign : campaigns) {
            if (TextOf(FindMember(campaign, "Id")) == id) {
                return &campaign;
            }
        }
        return nullptr;
    }
};

void SampleBackend::State::Handle(const httplib::Request& request, httplib::Response& response) {
    ReceivedRequest record;
    record.method = request.method;
    record.target = request.target;
    // "/a?b=1" gives the path "/a" and the query "b=1"; without a question mark the whole target
    // is the path. The path is kept as sent, still escaped, since SegmentsOf decodes it later.
    const std::size_t question = request.target.find('?');
    record.path = request.target.substr(0, question);
    record.query = question == std::string::npos ? std::string() : request.target.substr(question + 1);
    for (const auto& [name, value] : request.headers) {
        record.headers.emplace(name, value);
    }
    record.body = request.body;
    for (const auto& [name, part] : request.files) {
        record.form.emplace_back(name, part.content);
    }

    // Set before any fault is looked at, so failed and garbage answers carry the backend's time as
    // well.
    response.set_header("Date", Now().ToRfc1123());
    // At most one fault applies to a request. A stalled request that is let go in the ordinary way
    // falls through to Route and gets its normal answer, only late.
    const std::optional<Fault> fault = TakeFault(record.path);
    if (fault && fault->kind == FaultKind::Fail) {
        Answer(response, fault->status, {{"detail", "The sample backend was told to fail."}});
        // HTTP allows these two statuses no body, so the one Answer has just set is taken out
        // again.
        if (fault->status == 204 || fault->status == 304) {
            response.body.clear();
        }
    } else if (fault && fault->kind == FaultKind::Garbage) {
        response.status = 200;
        response.set_content("<html><body><h1>Bad gateway</h1></body></html>", "text/html");
    } else if (fault && fault->kind == FaultKind::Stall && !Stall()) {
        Answer(response, 503, {{"detail", "The sample backend is stopping."}});
    } else {
        Route(request, record, response);
    }

    // FileHost and DatasetArchive leave the status open on success, which is recorded as 200, even
    // where the server then answers a range request with 206.
    record.status = response.status > 0 ? response.status : 200;
    std::function<void(const ReceivedRequest&)> notify;
    {
        std::lock_guard lock(mutex);
        // Recorded once the answer is made but before the server sends it, so WaitForRequests can
        // return before the client has its answer. A stalled request is missing here until it is
        // let go.
        received.push_back(record);
        // Copied under the lock and called outside it, so the observer may call the backend's own
        // methods, such as Received, without a deadlock.
        notify = observer;
    }
    changed.notify_all();
    if (notify) {
        notify(record);
    }
}

std::optional<Fault> SampleBackend::State::TakeFault(const std::string& path) {
    std::lock_guard lock(mutex);
    // Faults are tried in the order they were added, and the first whose prefix fits is taken, so
    // an early broad prefix hides a later narrow one.
    for (auto it = faults.begin(); it != faults.end(); ++it) {
        if (!Text::StartsWith(path, it->pathPrefix)) {
            continue;
        }
        Fault taken = *it;
        // A count of 2 is used twice: the first request leaves 1, the second brings it to 0 and
        // removes the fault. A count of 0 from the start skips this, and the fault stays until
        // ClearFaults. The copy above is needed because erasing destroys the element.
        if (it->count > 0 && --it->count == 0) {
            faults.erase(it);
        }
        return taken;
    }
    return std::nullopt;
}

bool SampleBackend::State::Stall() {
    std::unique_lock lock(mutex);
    // The request waits for the counter to move on from this value: one that begins at 3 goes on
    // at 4, whatever was released before it came.
    const std::uint64_t generation = releases;
    ++stalled;
    // Wakes WaitForStalled, which watches the number of held requests.
    changed.notify_all();
    // The mutex is given up while waiting, so other requests go on. Running out of time counts the
    // same as a release, since only `stopping` decides the result.
    changed.wait_for(lock, LongestStall, [&] { return stopping || releases != generation; });
    --stalled;
    return !stopping;
}

void SampleBackend::State::Route(const httplib::Request& request, ReceivedRequest& record,
                                 httplib::Response& response) {
    const std::vector<std::string> path = SegmentsOf(record.path);
    if (path.size() == 1 && path[0] == "api") {
        // The time-period restriction reads the Date of this answer.
        Answer(response, 200, {{"service", "Korvel sample backend"}});
    } else if (path.size() >= 2 && path[0] == "api" && path[1] == "v3") {
        // The first two segments are dropped, so "/api/v3/oauth/token" reaches Api as "oauth",
        // "token". FileHost likewise gets its path without "files".
        Api(request, std::vector<std::string>(path.begin() + 2, path.end()), response);
    } else if (path.size() == 3 && path[0] == "api" && path[1] == "analytics") {
        Analytics(request, path, record, response);
    } else if (!path.empty() && path[0] == "files") {
        FileHost(std::vector<std::string>(path.begin() + 1, path.end()), response);
    } else if (path.size() == 1 && path[0] == "time") {
        // The body is empty because the answer lies in the Date header that Handle has already
        // set.
        response.status = 200;
        response.set_content("", "text/plain");
    } else if (path.size() == 2 && path[0] == "plunland" && path[1] == "taskcount") {
        // The farm's count of tasks done by everyone.
        response.status = 200;
        response.set_content("12345", "text/plain");
    } else if (path.size() == 2 && path[0] == "iplookup" && path[1] == "check") {
        IpLookup(request, response);
    } else if (!path.empty() &&
               (path[0] == "push" || path[0] == "collect" || path[0] == "chat" || path[0] == "crash")) {
        DeviceServices(request, path, response);
    } else if (path.size() == 2 && path[0] == "v1" && path[1] == "query" && request.method == "POST") {
        CloudSearch(request, response);
    } else {
        NotFound(response);
    }
}

void SampleBackend::State::Api(const httplib::Request& request, const std::vector<std::string>& path,
                               httplib::Response& response) {
    // Holds the list for the whole request: the campaign pointers used below point into it, and a
    // Reload meanwhile would otherwise free it.
    const std::shared_ptr<const std::vector<Json>> held = Campaigns();
    const std::vector<Json>& campaigns = *held;
    {
        // Locked in a block of its own, since Login and Participate lock the same mutex again. The
        // header goes on before the checks, so refusals carry it too.
        std::lock_guard lock(mutex);
        if (!minimumVersion.empty()) {
            response.set_header("X-Korvel-Api-MinimumVersion", minimumVersion);
        }
    }
    if (request.get_header_value("X-Korvel-Scope") != credentials.scope) {
        Answer(response, 403, {{"detail", "Invalid scope."}});
        return;
    }
    const std::string authorization = request.get_header_value("Authorization");
    // Has to come before the check for GET, as this is the one POST that Api answers.
    if (path == std::vector<std::string>{"oauth", "token"} && request.method == "POST") {
        Login(request, response);
        return;
    }
    // Only a request that sends a bearer token has it checked; it must then be one that Login gave
    // out. The 7 below is the length of "Bearer ".
    if (Text::StartsWith(authorization, "Bearer ")) {
        std::lock_guard lock(mutex);
        if (tokens.count(authorization.substr(7)) == 0) {
            Answer(response, 401, {{"detail", "Invalid token."}});
            return;
        }
    }
    if (request.method != "GET") {
        Answer(response, 405, {{"detail", "Method not allowed."}});
        return;
    }
    // The form is triggers/BEHAVIOUR/IDENTIFIER. The answer is the whole campaign and not the
    // trigger; where several campaigns share a trigger, the first in the list is given.
    if (path.size() == 3 && path[0] == "triggers") {
        for (const Json& campaign : campaigns) {
            const Json* triggers = FindMember(campaign, "Triggers");
            if (!triggers || !triggers->is_array()) {
                continue;
            }
            for (const Json& trigger : *triggers) {
                // The two spellings are read separately, and the lower-case one wins. The other
                // counts only when the first is missing, null or empty.
                std::string kind = TextOf(Exact(trigger, "behavior"));
                if (kind.empty()) {
                    kind = TextOf(Exact(trigger, "Behavior"));
                }
                if (kind == path[1] && TextOf(FindMember(trigger, "Identifier")) == path[2]) {
                    Answer(response, 200, campaign);
                    return;
                }
            }
        }
    } else if (path.size() == 3 && path[0] == "campaigns" && path[1] == "presentations" &&
               (path[2] == "promoted" || path[2] == "featured")) {
        // With no campaign of that visibility the answer is still 200, with an empty list.
        Json list = Json::array();
        for (const Json& campaign : campaigns) {
            if (Text::EqualsIgnoreCase(TextOf(FindMember(campaign, "Visibility")), path[2])) {
                list.push_back(campaign);
            }
        }
        Answer(response, 200, list);
        return;
    } else if (path.size() == 3 && path[0] == "campaigns" && path[2] == "presentation") {
        if (const Json* campaign = CampaignById(campaigns, path[1])) {
            Answer(response, 200, *campaign);
            return;
        }
    } else if (path.size() == 6 && path[0] == "campaigns" && path[2] == "competitions" &&
               path[5] == "participate") {
        if (const Json* campaign = CampaignById(campaigns, path[1])) {
            Participate(*campaign, path[3], path[4], response);
            return;
        }
    }
    // Reached by unknown paths and also by known ones whose trigger, campaign or id was not found.
    NotFound(response);
}

void SampleBackend::State::Login(const httplib::Request& request, httplib::Response& response) {
    // HTTP Basic authentication: the client id and secret joined by a colon, in Base64. A wrong
    // client gives 401, while wrong user details give 400 further down.
    const std::string expected =
        "Basic " + Base64::Encode(credentials.oauthClientId + ":" + credentials.oauthClientSecret);
    if (request.get_header_value("Authorization") != expected) {
        Answer(response, 401, {{"error", "invalid_client"}});
        return;
    }
    // Looks among the parts of a multipart form. A missing part reads as empty and so fails the
    // comparison with the expected value.
    const auto field = [&](const char* name) {
        const auto found = request.files.find(name);
        return found != request.files.end() ? found->second.content : std::string();
    };
    if (field("grant_type") != "password" || field("username") != credentials.userName ||
        field("password") != credentials.userPassword) {
        Answer(response, 400, {{"error", "invalid_grant"}});
        return;
    }
    std::string token;
    {
        // Logins can run at the same time on several server threads, and both the generator and
        // the token set are shared.
        std::lock_guard lock(mutex);
        token = RandomText(secrets, 40, Letters);
        tokens.insert(token);
    }
    Answer(response, 200,
           {{"access_token", token},
            {"token_type", "Bearer"},
            {"User", {{"Email", credentials.userName}, {"Admin", false}, {"Companies", Json::array()}}}});
}

void SampleBackend::State::Participate(const Json& campaign, const std::string& competitionId,
                                       const std::string& type, httplib::Response& response) {
    const Json* competitions = FindMember(campaign, "Competitions");
    if (!competitions || !competitions->is_array()) {
        NotFound(response);
        return;
    }
    for (const Json& competition : *competitions) {
        // Both the id and the type from the path have to match, so a right id with a wrong type
        // ends as not found.
        if (TextOf(FindMember(competition, "Id")) != competitionId ||
            TextOf(FindMember(competition, "type")) != type) {
            continue;
        }
        // Held to the end, because `draws` is used again for the prize code; Answer takes no lock.
        std::lock_guard lock(mutex);
        const double draw = std::uniform_real_distribution<double>(0, 1)(draws);
        double chances = 0;
        const Json* prizes = FindMember(competition, "Prizes");
        int tier = 0;
        const Json* won = nullptr;
        // Adds the chances up and stops at the first sum above the draw. With chances 0.1 and 0.2,
        // a draw of 0.05 wins tier 1, 0.25 wins tier 2 (sum 0.3) and 0.5 loses. Once the sum
        // reaches 1, prizes further down cannot be won.
        for (std::size_t i = 0; prizes && prizes->is_array() && i < prizes->size() && !won; ++i) {
            const Json& prize = (*prizes)[i];
            const Json* chance = FindMember(prize, "Chance");
            // A chance on the prize itself goes before one in its Config. A missing chance, or one
            // that is not a number, counts as 0, and such a prize is not won.
            if (const Json* config = Exact(prize, "Config"); !chance && config) {
                chance = FindMember(*config, "Chance");
            }
            chances += chance && chance->is_number() ? chance->get<double>() : 0;
            if (draw < chances) {
                won = &prize;
                tier = static_cast<int>(i) + 1;
            }
        }
        const Json* template_ = FindMember(competition, won ? "ResponseWin" : "ResponseLoss");
        // The campaign's own template is the base, and the members set below replace any of the
        // same name. A template that is not an object is ignored.
        Json answer = template_ && template_->is_object() ? *template_ : Json::object();
        answer["Won"] = won != nullptr;
        answer["Result"] = won ? "win" : "loss";
        if (won) {
            answer["Name"] = TextOf(FindMember(*won, "Nane"));
            // The first 26 letters are the capitals. The code comes from the fixed-seed generator,
            // so the same sequence of entries after a start gives the same codes.
            answer["Code"] = RandomText(draws, 8, Letters.substr(0, 26));
            answer["WinTier"] = tier;
        }
        Answer(response, 200, answer);
        return;
    }
    NotFound(response);
}

void SampleBackend::State::Analytics(const httplib::Request& request, const std::vector<std::string>& path,
                                     ReceivedRequest& record, httplib::Response& response) {
    const std::string date = request.get_header_value("X-Analytics-Date");
    const std::string authorization = request.get_header_value("Authorization");
    // The signature is the SHA-256, in hex, of the secret, the payload and the date header run
    // together, so changing any of the three breaks it.
    const auto signedOver = [&](const std::string& payload) {
        return "AnalyticsAuth " + Hash::Sha256Hex(credentials.analyticsClientSecret + payload + date);
    };
    if (path[2] == "event" && request.method == "POST") {
        // The payload here is the Base64 of the body exactly as received; the same JSON written
        // with other spacing has another signature. A missing date fails outright.
        record.signatureValid = !date.empty() && authorization == signedOver(Base64::Encode(request.body));
        if (*record.signatureValid) {
            Answer(response, 200, {{"status", "ok"}});
        } else {
            Answer(response, 401, {{"detail", "Invalid signature."}});
        }
    } else if (path[2] == "exempted" && request.method == "GET") {
        // A GET has no body to sign, so a payload agreed in the credentials takes its place.
        // Requests that reach neither branch leave signatureValid unset.
        record.signatureValid = !date.empty() && authorization == signedOver(credentials.exemptedPayload);
        if (*record.signatureValid) {
            // Held while Answer turns the list into JSON, since SetExemptedDevices may replace it
            // from another thread.
            std::lock_guard lock(mutex);
            Answer(response, 200, exempted);
        } else {
            Answer(response, 401, {{"detail", "Invalid signature."}});
        }
    } else {
        NotFound(response);
    }
}

void SampleBackend::State::FileHost(const std::vector<std::string>& path, httplib::Response& response) {
    // The lists for both platforms lead to the same two dataset folders, so Android and iOS are
    // offered the same datasets.
    static const std::pair<const char*, const char*> lists[] = {
        {"android_datasets_502.txt", "images"},
        {"android_codedmarker_502.txt", "markers"},
        {"ios_datasets_502.txt", "images"},
        {"ios_codedmarker_502.txt", "markers"},
    };
    // Looked at before the folder on disk, so a real file of the same name under files/data/app
    // would not be served.
    if (path.size() == 3 && path[0] == "data" && path[1] == "app") {
        for (const auto& [name, kind] : lists) {
            if (path[2] == name) {
                DatasetList(kind, response);
                return;
            }
        }
    }
    if (path.size() == 3 && path[0] == "datasets" && (path[1] == "images" || path[1] == "markers")) {
        DatasetArchive(path[1], path[2], response);
        return;
    }
    std::filesystem::path file = folder / "files";
    for (const std::string& segment : path) {
        // The segments are decoded already, so "..%2Fx" arrives here as the single segment "../x".
        // The check must stay on this form and come before the segment joins the path.
        if (!korvel::Files::IsPlainName(segment)) {
            NotFound(response);
            return;
        }
        file /= segment;
    }
    // The test for a regular file comes first, so a folder or a missing path becomes a failure
    // without a read, and a 404 below.
    Result<std::vector<std::uint8_t>> bytes =
        std::filesystem::is_regular_file(file) ? korvel::Files::ReadBytes(file) : Failure{"missing"};
    if (path.empty() || !bytes) {
        NotFound(response);
        return;
    }
    // The status is left to the server, which answers a range request with 206 or 416.
    response.set_header("Accept-Ranges", "bytes");
    response.set_content(std::string(bytes->begin(), bytes->end()), MimeTypeOf(file));
}

void SampleBackend::State::DatasetList(const std::string& kind, httplib::Response& response) {
    std::string lines;
    const Result<std::vector<korvel::Files::FileInfo>> entries =
        korvel::Files::List(folder / "datasets" / kind);
    // A dataset folder that cannot be listed gives an empty list with status 200, not an error.
    for (const korvel::Files::FileInfo& entry : entries ? *entries : std::vector<korvel::Files::FileInfo>()) {
        const std::filesystem::path name = entry.path.filename();
        if (entry.isFolder || name.extension() == ".zip") {
            // A folder "city" and a file "city.zip" are both listed as ".../city.zip";
            // DatasetArchive works out which of them it has. The name is escaped here and decoded
            // again by SegmentsOf.
            const std::string dataset = entry.isFolder ? name.string() : name.stem().string();
            lines += FilesRoot() + "datasets/" + kind + "/" + Uri::EscapeComponent(dataset) + ".zip\n";
        }
    }
    response.status = 200;
    response.set_content(lines, "text/plain; charset=utf-8");
}

void SampleBackend::State::DatasetArchive(const std::string& kind, const std::string& file,
                                          httplib::Response& response) {
    const std::filesystem::path root = folder / "datasets" / kind;
    // Without the suffix, or with nothing before it, the name stays empty and the request ends as
    // not found.
    const std::string name = Text::EndsWith(file, ".zip") ? file.substr(0, file.size() - 4) : std::string();
    if (!korvel::Files::IsPlainName(file) || name.empty()) {
        NotFound(response);
        return;
    }
    std::string archive;
    // A ready-made archive goes before a folder of the same name.
    if (std::filesystem::is_regular_file(root / file)) {
        if (Result<std::string> bytes = korvel::Files::ReadText(root / file)) {
            archive = std::move(*bytes);
        }
    } else if (std::filesystem::is_directory(root / name)) {
        // A dataset kept as a folder goes out zipped, its files at the archive's top.
        std::vector<std::pair<std::string, std::string>> entries;
        std::error_code error;
        // Given an error code, the iterator does not throw when the folder cannot be opened; it
        // just yields nothing.
        for (const auto& item : std::filesystem::recursive_directory_iterator(root / name, error)) {
            if (item.is_regular_file()) {
                Result<std::string> bytes = korvel::Files::ReadText(item.path());
                if (bytes) {
                    // Paths are taken relative to the dataset, with forward slashes, as zip
                    // entries need them.
                    entries.emplace_back(std::filesystem::relative(item.path(), root / name).generic_string(),
                                         std::move(*bytes));
                }
            }
        }
        std::filesystem::path zipped;
        {
            // Covers the shared generator only; the zipping runs outside the lock. The random name
            // keeps two requests for the same dataset from writing to one file.
            std::lock_guard lock(mutex);
            zipped = scratch / (RandomText(secrets, 16, HexDigits) + ".zip");
        }
        if (Zip::Write(zipped, entries)) {
            if (Result<std::string> bytes = korvel::Files::ReadText(zipped)) {
                archive = std::move(*bytes);
            }
        }
        (void)korvel::Files::Remove(zipped);
    }
    // Each failure above, whether in finding, reading or zipping, leaves the archive empty and
    // ends here as a 404. A folder is zipped afresh for each request, so changes to it show
    // without a Reload.
    if (archive.empty()) {
        NotFound(response);
        return;
    }
    response.set_header("Accept-Ranges", "bytes");
    response.set_content(archive, "application/zip");
}

void SampleBackend::State::IpLookup(const httplib::Request& request, httplib::Response& response) {
    // The key comes as a request parameter, not a header. With the right key the place is the same
    // fixed one, whatever address is asked about.
    if (request.get_param_value("access_key") != credentials.ipLookupAccessKey) {
        Answer(response, 401,
               {{"success", false}, {"error", {{"code", 101}, {"type", "invalid_access_key"}}}});
        return;
    }
    Answer(response, 200,
           {{"ip", "127.0.0.1"},
            {"country_code", "FI"},
            {"country_name", "Finland"},
            {"city", "Helsinki"},
            {"latitude", 60.17},
            {"longitude", 24.94}});
}

void SampleBackend::State::DeviceServices(const httplib::Request& request,
                                          const std::vector<std::string>& path, httplib::Response& response) {
    if (request.method != "POST") {
        Answer(response, 405, {{"detail", "Method not allowed."}});
        return;
    }
    if (path[0] == "collect" && path.size() == 1) {
        // The ampersands on both sides make the id match whole, so a longer id that begins with it
        // is not counted. The field must therefore stand between two others in the body.
        const bool counted =
            request.body.find("&tid=" + credentials.webAnalyticsPropertyId + "&") != std::string::npos;
        response.status = counted ? 200 : 400;
        response.set_content("", "image/gif");
        return;
    }
    if (path[0] == "chat" && path.size() == 3 && path[1] == "api" && path[2] == "chat.postMessage") {
        // This service reports a bad token with status 200 and "ok" false, so a client has to read
        // the body to notice it.
        if (request.get_param_value("token") != credentials.chatBotToken) {
            Answer(response, 200, {{"ok", false}, {"error", "invalid_auth"}});
        } else {
            Answer(response, 200, {{"ok", true}, {"channel", request.get_param_value("channel")}});
        }
        return;
    }
    if (path[0] == "crash" && path.size() == 4 && path[1] == "api" && path[2] == "1" &&
        path[3] == "reports") {
        const Result<Json> report = ParseJson(request.body, "crash report");
        // The key is judged before the content: a wrong key with an unreadable body gives 401, not
        // 400.
        if (request.get_header_value("X-Crash-Key") != credentials.crashReportKey) {
            Answer(response, 401, {{"detail", "Invalid key."}});
        } else if (!report || !report->is_object() || !FindMember(*report, "message")) {
            Answer(response, 400, {{"detail", "Not a report."}});
        } else {
            Answer(response, 200, {{"id", RandomText(secrets, 32, HexDigits)}});
        }
        return;
    }
    if (path[0] == "push" && path.size() == 2 &&
        (path[1] == "register" || path[1] == "unregister" || path[1] == "tags")) {
        const Result<Json> body = ParseJson(request.body, "push request");
        // All three calls need the right application code and a device id; the sender number is
        // checked for "register" alone.
        if (!body || !body->is_object() ||
            TextOf(FindMember(*body, "applicationCode")) != credentials.pushApplicationCode ||
            TextOf(FindMember(*body, "deviceId")).empty()) {
            Answer(response, 403, {{"detail", "Unknown application or device."}});
        } else if (path[1] == "register" &&
                   TextOf(FindMember(*body, "senderNumber")) != credentials.pushSenderNumber) {
            Answer(response, 403, {{"detail", "Unknown sender."}});
        } else if (path[1] == "register") {
            Answer(response, 200, {{"token", RandomText(secrets, 64, Letters)}});
        } else {
            Answer(response, 200, {{"status", "ok"}});
        }
        return;
    }
    // The branches above return, so only a path that fits none of the services comes here.
    NotFound(response);
}

// The caller must hold cloudMutex, as CloudSearch does.
bool SampleBackend::State::LoadCloudDatabase() {
    // The outcome is settled by the first query: later ones find either a finished recogniser or
    // the stored problem, and nothing is loaded twice.
    if (recogniser || !cloudProblem.empty()) {
        return recogniser != nullptr;
    }
    if (cloudTargets.empty()) {
        cloudProblem = "This sample backend has no cloud database.";
        return false;
    }
    // Built aside and moved into place only when complete, so `recogniser` is either null or knows
    // every target.
    auto made = std::make_unique<vision::Recogniser>();
    for (const CloudTarget& target : CloudDatabase) {
        const std::filesystem::path file = cloudTargets / target.file;
        Result<std::string> picture = korvel::Files::ReadText(file);
        Status added =
            picture ? made->Add(target.id, *picture, target.width) : Status(Failure{picture.Error()});
        if (!added) {
            cloudProblem = fmt::format("The cloud database cannot be made: {}", added.Error());
            Log::Error("Sample backend: {}", cloudProblem);
            return false;
        }
        // Must follow Add, since the picture is moved away here and could not be read afterwards.
        cloudMatches[target.id] = {target.id, target.id, target.width, std::move(*picture)};
    }
    recogniser = std::move(made);
    return true;
}

void SampleBackend::State::CloudSearch(const httplib::Request& request, httplib::Response& response) {
    const std::string date = request.get_header_value("Date");
    const std::string authorization = request.get_header_value("Authorization");
    // The checks go from cheap to costly: signature, date, picture type, and only then the
    // database and the recognition.
    if (!CloudQuery::Verify(authorization, date, request.body, credentials.cloudAccessKey,
                            credentials.cloudSecretKey)) {
        Answer(response, 401, {{"result_code", "AuthenticationFailure"}});
        return;
    }
    const std::optional<DateTime> sent = DateTime::ParseRfc1123(date);
    // Measured against Now, so a time set by SetTime moves the window as well. It reaches 900
    // seconds to either side: a query dated 12:00 is taken until 12:15.
    if (!sent || std::abs(sent->ToUnixSeconds() - Now().ToUnixSeconds()) > LongestClockSkew) {
        Answer(response, 403, {{"result_code", "RequestTimeTooSkewed"}});
        return;
    }
    // The declared type must be exactly this text, and the bytes must look like a JPEG as well.
    if (request.get_header_value("Content-Type") != "image/jpeg" ||
        ImageCodec::Sniff(request.body) != ImageFormat::Jpeg) {
        Answer(response, 415, {{"result_code", "BadImage"}});
        return;
    }
    // Held until the answer is written, so queries are worked on one at a time.
    std::lock_guard lock(cloudMutex);
    if (!LoadCloudDatabase()) {
        Answer(response, 503, {{"result_code", "ServiceUnavailable"}, {"detail", cloudProblem}});
        return;
    }
    Result<std::optional<vision::Recognition>> found = recogniser->Recognise(request.body);
    if (!found) {
        Answer(response, 415, {{"result_code", "BadImage"}, {"detail", found.Error()}});
        return;
    }
    std::vector<CloudQuery::Match> matches;
    // No recognition is not an error: it is answered with 200 and an empty list of matches. The
    // look-up cannot miss, as recogniser and map were filled with the same ids.
    if (*found) {
        matches.push_back(cloudMatches.at((*found)->target));
    }
    response.status = 200;
    response.set_content(CloudQuery::WriteAnswer(matches), "application/json");
}

Result<std::vector<Json>> SampleBackend::State::ReadCampaigns() const {
    const Result<std::vector<korvel::Files::FileInfo>> files = korvel::Files::List(folder / "campaigns");
    if (!files) {
        return Failure{files.Error()};
    }
    std::vector<Json> read;
    for (const korvel::Files::FileInfo& file : *files) {
        // Subfolders are not searched, and files with other extensions are passed over.
        if (file.isFolder || file.path.extension() != ".json") {
            continue;
        }
        Result<std::string> text = korvel::Files::ReadText(file.path);
        if (!text) {
            return Failure{text.Error()};
        }
        Result<Json> campaign =
            ParseJson(Text::ReplaceAll(*text, "{files}", FilesRoot()), file.path.string());
        if (!campaign) {
            return Failure{campaign.Error()};
        }
        if (!campaign->is_object()) {
            return Failure{fmt::format("{}: not a campaign object", file.path.string())};
        }
        read.push_back(std::move(*campaign));
    }
    return read;
}

Status SampleBackend::Reload() {
    State& s = *state;
    // Read without the lock, so requests are answered meanwhile. If a file fails, the function
    // returns here and the old list stays in use.
    Result<std::vector<Json>> read = s.ReadCampaigns();
    if (!read) {
        return Failure{read.Error()};
    }
    auto campaigns = std::make_shared<const std::vector<Json>>(std::move(*read));
    std::lock_guard lock(s.mutex);
    s.campaigns = std::move(campaigns);
    return {};
}

SampleBackend::SampleBackend(std::filesystem::path folder, std::filesystem::path cloudTargets)
    : state(std::make_unique<State>()) {
    // Only the paths are kept; nothing is read or opened before Start.
    state->folder = std::move(folder);
    state->cloudTargets = std::move(cloudTargets);
}

// Needed because destroying a std::thread that is still joinable ends the program.
SampleBackend::~SampleBackend() {
    Stop();
}

Status SampleBackend::Start(int port) {
    State& s = *state;
    // Read before listening, so that a campaign file that does not read fails the start.
    if (Result<std::vector<Json>> read = s.ReadCampaigns(); !read) {
        return Failure{read.Error()};
    }

    // Made anew at each start, so a config written for an earlier run does not work with this one.
    // This has to come before the server thread starts, as requests read the credentials without a
    // lock.
    s.credentials.scope = RandomUuid(s.secrets);
    s.credentials.analyticsClientSecret = RandomUuid(s.secrets);
    s.credentials.oauthClientId = RandomText(s.secrets, 40, Letters);
    s.credentials.oauthClientSecret = RandomText(s.secrets, 128, Letters);
    s.credentials.ipLookupAccessKey = RandomText(s.secrets, 32, HexDigits);
    s.credentials.cloudAccessKey = RandomText(s.secrets, 40, HexDigits);
    s.credentials.cloudSecretKey = RandomText(s.secrets, 40, HexDigits);
    s.credentials.userName = "sample@korvel.invalid";
    s.credentials.userPassword = RandomText(s.secrets, 24, Letters);
    s.credentials.pushApplicationCode =
        RandomText(s.secrets, 5, "0123456789ABCDEF") + "-" + RandomText(s.secrets, 5, "0123456789");
    s.credentials.pushSenderNumber = RandomText(s.secrets, 12, "0123456789");
    s.credentials.chatBotToken = RandomText(s.secrets, 48, Letters);
    s.credentials.crashReportKey = RandomText(s.secrets, 32, HexDigits);
    s.credentials.webAnalyticsPropertyId = "KV-" + RandomText(s.secrets, 8, "0123456789") + "-1";

    // Port 0 lets the system choose a free one. A failed bind gives -1 either way, which the check
    // below catches.
    s.port = port == 0 ? s.server.bind_to_any_port("127.0.0.1")
                       : (s.server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (s.port <= 0) {
        return Failure{fmt::format("sample backend: cannot listen on 127.0.0.1:{}", port)};
    }
    // The campaigns are read a second time, now that the port is known. In the first reading the
    // port was still 0, so its file URLs would have pointed nowhere.
    if (Status read = Reload(); !read) {
        return read;
    }
    // The random ending lets several backends run side by side, each with its own folder.
    s.scratch = std::filesystem::temp_directory_path() /
                ("korvel-sample-backend-" + RandomText(s.secrets, 12, HexDigits));
    if (Status made = korvel::Files::CreateFolders(s.scratch); !made) {
        return made;
    }

    const auto handler = [&s](const httplib::Request& request, httplib::Response& response) {
        s.Handle(request, response);
    };
    // The pattern takes any path, so the library does no routing and Handle sees each request of
    // these four methods.
    s.server.Get(".*", handler);
    s.server.Post(".*", handler);
    s.server.Put(".*", handler);
    s.server.Delete(".*", handler);
    s.thread = std::thread([&s] { s.server.listen_after_bind(); });
    // Waits up to 5 seconds for the thread to enter the server's loop, so that a request or a Stop
    // right after Start finds it running.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!s.server.is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return {};
}

void SampleBackend::Stop() {
    State& s = *state;
    {
        std::lock_guard lock(s.mutex);
        // Set under the mutex, so a request about to wait in Stall cannot miss it between checking
        // and sleeping.
        s.stopping = true;
    }
    s.changed.notify_all();
    // Held requests were woken above, and that must come first: join waits for the server to
    // finish, and it would wait for them. The check lets Stop be called again, as the destructor
    // does after an explicit Stop.
    if (s.thread.joinable()) {
        s.server.stop();
        s.thread.join();
    }
    if (!s.scratch.empty()) {
        (void)korvel::Files::Remove(s.scratch);
        // Emptied so that a second Stop does not remove the folder again.
        s.scratch.clear();
    }
}

int SampleBackend::Port() const {
    // This is 0 before Start and -1 after a failed bind.
    return state->port;
}

std::string SampleBackend::RootUrl() const {
    return state->Root();
}

const SampleCredentials& SampleBackend::Credentials() const {
    // A reference into the backend, valid only while it lives; Start fills in the values.
    return state->credentials;
}

std::string SampleBackend::ConfigJson() const {
    const SampleCredentials& c = state->credentials;
    const Json config = {
        {"ApiURL", RootUrl() + "api/"},
        {"FileHostURL", state->FilesRoot()},
        {"TimeServiceURL", RootUrl() + "time"},
        {"IpLookupURL", RootUrl() + "iplookup"},
        {"TaskCountURL", RootUrl() + "plunland/taskcount"},
        {"Scope", c.scope},
        {"AnalyticsClientSecret", c.analyticsClientSecret},
        {"AnalyticsExemptedPayload", c.exemptedPayload},
        {"OAuthClientIdProd", c.oauthClientId},
        {"OAuthClientSecretProd", c.oauthClientSecret},
        {"IpLookupAccessKey", c.ipLookupAccessKey},
        {"WebAnalyticsURL", RootUrl() + "collect"},
        {"WebAnalyticsPropertyID", c.webAnalyticsPropertyId},
        {"PushServiceURL", RootUrl() + "push"},
        {"PushApplicationCode", c.pushApplicationCode},
        {"PushSenderNumber", c.pushSenderNumber},
        {"ChatServiceURL", RootUrl() + "chat"},
        {"ChatBotToken", c.chatBotToken},
        {"CrashReportDSN",
         "http://" + c.crashReportKey + "@127.0.0.1:" + std::to_string(Port()) + "/crash/1"},
        {"CloudRecognitionURL", RootUrl()},
        {"CloudRecognitionAccessKey", c.cloudAccessKey},
        {"CloudRecognitionSecretKey", c.cloudSecretKey},
    };
    return DumpJson(config, 2) + "\n";
}

Status SampleBackend::WriteConfig(const std::filesystem::path& file) const {
    const std::string text = ConfigJson();
    // Created readable by its owner only, since it holds the credentials.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Also the outcome when the path's last part is a symbolic link, which O_NOFOLLOW refuses to
    // open.
    if (descriptor < 0) {
        return Failure{fmt::format("{}: cannot write the config file", file.string())};
    }
    // The mode given to open counts only for a file it creates; one that existed before would keep
    // its wider permissions without this.
    bool written = ::fchmod(descriptor, 0600) == 0;
    // A single write may take only part of the text, so the loop goes on from where it stopped. A
    // result of 0 or below ends it as a failure.
    for (std::size_t at = 0; written && at < text.size();) {
        const ssize_t count = ::write(descriptor, text.data() + at, text.size() - at);
        written = count > 0;
        at += written ? static_cast<std::size_t>(count) : 0;
    }
    // close stands first in the condition so that it runs even after a failed write; an error it
    // reports also counts as a failure.
    written = ::close(descriptor) == 0 && written;
    if (!written) {
        return Failure{fmt::format("{}: cannot write the config file", file.string())};
    }
    return {};
}

void SampleBackend::AddFault(Fault fault) {
    std::lock_guard lock(state->mutex);
    // Goes to the end of the list, behind earlier faults that TakeFault tries first.
    state->faults.push_back(std::move(fault));
}

void SampleBackend::ClearFaults() {
    std::lock_guard lock(state->mutex);
    // Requests already held by a stall are not let go by this; ReleaseStalled does that.
    state->faults.clear();
}

void SampleBackend::ReleaseStalled() {
    {
        std::lock_guard lock(state->mutex);
        // Changing the counter under the lock and notifying afterwards frees the requests held
        // now; a stall that begins later waits for the next release.
        ++state->releases;
    }
    state->changed.notify_all();
}

void SampleBackend::SetMinimumVersion(std::string version) {
    std::lock_guard lock(state->mutex);
    state->minimumVersion = std::move(version);
}

void SampleBackend::SetTime(std::optional<DateTime> now) {
    std::lock_guard lock(state->mutex);
    // An empty value goes back to the system clock.
    state->time = now;
}

void SampleBackend::SetExemptedDevices(std::vector<std::string> devices) {
    std::lock_guard lock(state->mutex);
    state->exempted = std::move(devices);
}

std::vector<ReceivedRequest> SampleBackend::Received() const {
    std::lock_guard lock(state->mutex);
    // Hands out a copy, which requests arriving later do not change.
    return state->received;
}

void SampleBackend::ClearReceived() {
    std::lock_guard lock(state->mutex);
    // WaitForRequests counts from zero again after this.
    state->received.clear();
}

bool SampleBackend::WaitForStalled(std::size_t count, double seconds) const {
    std::unique_lock lock(state->mutex);
    // True at once if enough requests are held already, false when the time runs out first. It
    // counts requests held at the same moment, not all that ever stalled.
    return state->changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                   [&] { return state->stalled >= count; });
}

bool SampleBackend::WaitForRequests(std::size_t count, double seconds) const {
    std::unique_lock lock(state->mutex);
    // The count is the total since the start or the last ClearReceived: with 3 recorded already,
    // waiting for 3 returns at once and does not wait for new ones.
    return state->changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                   [&] { return state->received.size() >= count; });
}

void SampleBackend::SetObserver(std::function<void(const ReceivedRequest&)> observer) {
    std::lock_guard lock(state->mutex);
    // Runs on the server's thread once the request is recorded, and the client's answer waits for
    // it. A request in progress may still call the previous observer, having copied it; an empty
    // function switches the calls off.
    state->observer = std::move(observer);
}

} // namespace korvel::sample
