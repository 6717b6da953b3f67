#pragma once

#include "base/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvel::Utils {

/// The push service's client: JSON posts to its configured address.
///
///     POST {PushServiceURL}/register    {"applicationCode", "senderNumber", "deviceId"} -> {"token"}
///     POST {PushServiceURL}/unregister  {"applicationCode", "deviceId"}
///     POST {PushServiceURL}/tags        {"applicationCode", "deviceId", "name", "values": [...]}
///
/// Answers arrive on the main thread as the events below. Without an address it does nothing.
class PushClient {
public:
    PushClient();
    ~PushClient();
    PushClient(const PushClient&) = delete;
    PushClient& operator=(const PushClient&) = delete;

    void SetApplicationCode(std::string code, std::string senderNumber);
    void RegisterForPushNotifications();
    void UnregisterForPushNotifications();
    /// Replaces the values of the list tag `name`.
    void SetListTag(const std::string& name, const std::vector<std::string>& values);

    /// Registered; the token identifies the device to the service (never log it).
    korvel::Event<const std::string&> RegisterSucceeded;
    korvel::Event<const std::string&> RegisterFailed;
    /// Switching notifications on or off (or a tag change) failed.
    korvel::Event<const std::string&> CommunicationChangeFailed;

private:
    struct Shared;
    void Post(const char* path, const std::string& body, bool isRegistration);
    std::shared_ptr<Shared> shared;
    std::string applicationCode;
    std::string senderNumber;
};

} // namespace Korvel::Utils
