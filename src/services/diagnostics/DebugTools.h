#pragma once

#include "base/Log.h"
#include "engine/scene/Component.h"

#include <string>

namespace Korvel::Utils {

/// Chooses how the app reports its own failures. In a debug build it watches the log: each failed
/// assertion and exception is shown for 30 s, and each error, assertion and exception whose text
/// holds no entry of the ignore list is posted with device details to the team's chat channel. In
/// a release build it attaches the crash reporter instead.
class DebugTools final : public korvel::Component {
public:
    static constexpr float PopupSeconds = 30;

    /// Posts `message` and the device details to the chat channel; the answer is not read.
    static void sendExceptionToChat(const std::string& message);

protected:
    void OnCreate() override;

private:
    void onLogReceived(const korvel::LogMessage& message);
};

} // namespace Korvel::Utils
