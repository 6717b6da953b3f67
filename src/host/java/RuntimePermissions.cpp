/*
 * Answers permission checks and requests from a book of decisions, and asks the user only where
 * the book has none. CallStatic settles known permissions and queues the other requests;
 * ShowDialogs later empties that queue, running the blocking dialog and storing each decision.
 * Both paths end in RuntimePermissions::Answer, which calls the callback on the platform thread.
 */
#include "host/java/RuntimePermissions.h"

#include "base/Json.h"
#include "base/Log.h"
#include "host/PlatformThread.h"
#include "platform/Files.h"
#include "platform/MainThread.h"

#include <nlohmann/json.hpp>

namespace korvel {

PermissionBook::PermissionBook(PermissionPolicy policy, std::filesystem::path file)
    : policy(policy), file(std::move(file)) {
    // The fixed policies do not look at stored answers, so the file is read under Ask only.
    // this->file is the member; the parameter has been moved from.
    if (policy != PermissionPolicy::Ask || this->file.empty() || !std::filesystem::exists(this->file)) {
        return;
    }
    auto text = Files::ReadText(this->file);
    // A read failure is turned into a failed parse, so one check below covers unreadable,
    // malformed and non-object files.
    auto parsed = text ? ParseJson(*text, this->file.string()) : Result<Json>(Failure{text.Error()});
    if (!parsed || !parsed->is_object()) {
        Log::Warning("Permission answers forgotten: {}",
                     parsed ? this->file.string() + ": not an object" : parsed.Error());
        return;
    }
    for (const auto& [name, granted] : parsed->items()) {
        // Other value types are skipped: {"a": true, "b": 1} keeps only "a", and "b" is asked
        // about again.
        if (granted.is_boolean()) {
            answers[name] = granted.get<bool>();
        }
    }
}

std::optional<bool> PermissionBook::Answer(const std::string& permission) const {
    switch (policy) {
    case PermissionPolicy::Granted:
        return true;
    case PermissionPolicy::Denied:
        return false;
    case PermissionPolicy::Ask:
        break;
    }
    auto found = answers.find(permission);
    // No value means "not asked yet", which differs from a stored false: the first leads to a
    // dialog, the second to a denial.
    return found == answers.end() ? std::nullopt : std::optional<bool>(found->second);
}

void PermissionBook::Remember(const std::string& permission, bool granted) {
    // The answer is kept in memory first, so it holds for this run even if the file is not written
    // or the write fails.
    answers[permission] = granted;
    if (file.empty() || policy != PermissionPolicy::Ask) {
        return;
    }
    // The file is written whole from the map, so entries skipped at loading disappear with the
    // first save.
    Json document = Json::object();
    for (const auto& [name, value] : answers) {
        document[name] = value;
    }
    if (Status saved = Files::Replace(file, DumpJson(document, 2) + "\n"); !saved) {
        Log::Error("Permission answers not kept: {}", saved.Error());
    }
}

RuntimePermissions::RuntimePermissions(PermissionBook& book, PlatformThread& platformThread,
                                       PermissionDialog dialog, std::function<void(bool)> pauseApp)
    : book(book), platformThread(platformThread), dialog(std::move(dialog)), pauseApp(std::move(pauseApp)),
      poster(MainThread::Poster()) {}

Result<JavaValue> RuntimePermissions::CallStatic(std::string_view method, std::span<const JavaValue> args) {
    // Both methods take the permission first, so it is read before the method name is looked at.
    auto permission = Java::Argument<std::string>(args, 0, method);
    if (!permission) {
        return Failure{permission.Error()};
    }
    // A permission not yet asked about counts as not granted here, and no dialog is queued.
    if (method == "checkPermission") {
        return JavaValue(book.IsGranted(*permission));
    }
    if (method == "requestPermission") {
        auto callback = Java::Argument<JavaRef>(args, 1, method);
        if (!callback || !*callback) {
            return Failure{"requestPermission: argument 2 must be the callback"};
        }
        if (auto answer = book.Answer(*permission)) {
            Answer(*permission, *callback, *answer);
        } else {
            waiting.emplace_back(*permission, *callback);
        }
        return JavaValue{};
    }
    return JavaClass::CallStatic(method, args);
}

void RuntimePermissions::ShowDialogs() {
    while (!waiting.empty()) {
        auto [permission, callback] = std::move(waiting.front());
        // Taken off the queue before the dialog opens, so a request that arrives meanwhile simply
        // joins the end and is handled by this same loop.
        waiting.pop_front();
        // A second request for the same permission while the first was waiting gets its answer.
        std::optional<bool> answer = book.Answer(permission);
        if (!answer) {
            pauseApp(true);
            answer = dialog(permission);
            pauseApp(false);
            book.Remember(permission, *answer);
            Log::Info("Permission {} {} by the user", permission, *answer ? "granted" : "denied");
        }
        Answer(permission, callback, *answer);
    }
}

void RuntimePermissions::Answer(const std::string& permission, const JavaRef& callback, bool granted) {
    // Everything is captured by value because the task runs on another thread and must not depend
    // on this object or the caller's references.
    platformThread.Run([permission, callback, granted, poster = poster] {
        auto called =
            Java::Call(callback, granted ? "onPermissionGranted" : "onPermissionDenied", permission);
        if (!called) {
            // The log belongs to the main thread.
            poster->Post([permission, error = called.Error()] {
                Log::Error("Permission answer for {} not delivered: {}", permission, error);
            });
        }
    });
}

} // namespace korvel
