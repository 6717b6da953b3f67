/*
 * Posts JSON requests to the push service and turns the answers into events. The public calls
 * build a body and hand it to Post, which sends it and subscribes to the completion. A
 * registration ends in RegisterSucceeded or RegisterFailed, while the other requests raise an
 * event only on failure. An answer may arrive after the client is gone, so the handler reaches it
 * through Shared.
 */
#include "services/push/PushClient.h"

#include "base/Json.h"
#include "client/Config.h"
#include "platform/Http.h"
#include "platform/phone/Device.h"
#include "services/ServicesConfig.h"

#include <nlohmann/json.hpp>

namespace Korvel::Utils {

/// What the answers reach: the client, while it lives.
struct PushClient::Shared {
    // Cleared by the client's destructor, so null means that no event may be raised any more.
    PushClient* client = nullptr;
};

PushClient::PushClient() : shared(std::make_shared<Shared>()) {
    shared->client = this;
}

PushClient::~PushClient() {
    shared->client = nullptr;
}

// Must run before the requests: they read the stored codes when they are built, and nothing checks
// that they are set.
void PushClient::SetApplicationCode(std::string code, std::string number) {
    applicationCode = std::move(code);
    senderNumber = std::move(number);
}

void PushClient::RegisterForPushNotifications() {
    nlohmann::ordered_json body;
    body["applicationCode"] = applicationCode;
    body["senderNumber"] = senderNumber;
    body["deviceId"] = korvel::Device::UniqueIdentifier();
    Post("/register", body.dump(), true);
}

void PushClient::UnregisterForPushNotifications() {
    nlohmann::ordered_json body;
    body["applicationCode"] = applicationCode;
    body["deviceId"] = korvel::Device::UniqueIdentifier();
    Post("/unregister", body.dump(), false);
}

void PushClient::SetListTag(const std::string& name, const std::vector<std::string>& values) {
    nlohmann::ordered_json body;
    body["applicationCode"] = applicationCode;
    body["deviceId"] = korvel::Device::UniqueIdentifier();
    body["name"] = name;
    body["values"] = values;
    Post("/tags", body.dump(), false);
}

void PushClient::Post(const char* path, const std::string& body, bool isRegistration) {
    const std::string& address = Config::Current().PushServiceURL;
    // No event is raised in this case, so a caller must not wait for one.
    if (address.empty()) {
        return;
    }
    korvel::HttpRequest request;
    request.method = "POST";
    request.url = address + path;
    request.body = body;
    request.headers.emplace("Content-Type", "application/json");
    const auto transfer = korvel::Http::Send(std::move(request));
    // The handler holds a weak reference, so a pending request does not keep Shared alive, and
    // capturing `this` is avoided.
    transfer->Completed.Subscribe(
        [weak = std::weak_ptr<Shared>(shared), isRegistration](const korvel::HttpResponse& response) {
            // The lock keeps Shared alive while the handler runs; the second test covers a client
            // destroyed while something else still holds Shared.
            const auto alive = weak.lock();
            if (!alive || !alive->client) {
                return;
            }
            PushClient& client = *alive->client;
            const std::string error = response.Succeeded() ? std::string() : response.ErrorText();
            if (!isRegistration) {
                if (!error.empty()) {
                    client.CommunicationChangeFailed.Raise(error);
                }
                return;
            }
            if (!error.empty()) {
                client.RegisterFailed.Raise(error);
                return;
            }
            const auto answer = korvel::ParseJson(response.body, "the push registration");
            const korvel::Json* token = answer ? korvel::FindMember(*answer, "token") : nullptr;
            // A successful HTTP status is not enough: a body that does not parse, or a token that
            // is missing, not text or empty, is reported as a failed registration.
            if (!token || !token->is_string() || token->get<std::string>().empty()) {
                client.RegisterFailed.Raise("the push service answered without a token");
                return;
            }
            client.RegisterSucceeded.Raise(token->get<std::string>());
        });
}

} // namespace Korvel::Utils
