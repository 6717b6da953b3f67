/*
 * Asks the platform's AR service whether it is available and hands the result to a callback as an
 * install status. Both entry points start a coroutine on the owner, and an install request ends in
 * the same availability check, so there is one path to the callback. A check that gets no final
 * answer waits and starts a fresh one with the same callback.
 */
#include "core/playground/ARServiceHelper.h"

#include "base/Log.h"
#include "engine/scene/Task.h"
#include "services/ServicesConfig.h"

namespace Korvel {
namespace {

using Status = PlaygroundSupport::ARServiceInstallStatus;

korvel::Task checkAvailability(korvel::Component* owner, ARServiceHelper::ARServiceStatusDelegate callback) {
    const korvel::ArAvailability answer = korvel::ArService::Availability();
    auto next = korvel::NextFrame();
    // Because of this wait the callback comes in a later frame, not from inside the caller's own
    // CheckAvailability call.
    co_await next;
    if (Services().DebugBuild) {
        korvel::Log::Info("AR service availability: {}", korvel::ArAvailabilityName(answer));
    }
    const std::optional<Status> status = ARServiceHelper::StatusOf(answer);
    if (!status) {
        auto later = korvel::WaitSeconds(ARServiceHelper::RecheckSeconds);
        co_await later;
        // The attempts have no limit: a service that reports checking for 1.2 seconds is asked at
        // roughly 0, 0.5, 1.0 and 1.5 seconds.
        owner->StartTask(checkAvailability(owner, std::move(callback)));
        co_return;
    }
    callback(*status);
}

korvel::Task requestInstall(korvel::Component* owner, ARServiceHelper::ARServiceStatusDelegate callback) {
    if (Services().DebugBuild) {
        korvel::Log::Info("Asking the AR service to install itself");
    }
    korvel::ArService::RequestInstall();
    auto next = korvel::NextFrame();
    co_await next;
    ARServiceHelper::CheckAvailability(*owner, std::move(callback));
}

} // namespace

std::optional<Status> ARServiceHelper::StatusOf(korvel::ArAvailability answer) {
    switch (answer) {
    case korvel::ArAvailability::SupportedInstalled:
        return Status::Installed;
    case korvel::ArAvailability::SupportedNotInstalled:
    case korvel::ArAvailability::SupportedApkTooOld:
        return Status::NotInstalled;
    case korvel::ArAvailability::UnknownChecking:
        return std::nullopt;
    // Errors and time-outs are final here: they read as NotSupported and are not asked again.
    case korvel::ArAvailability::UnknownError:
    case korvel::ArAvailability::UnknownTimedOut:
    case korvel::ArAvailability::UnsupportedDeviceNotCapable:
        return Status::NotSupported;
    }
    return std::nullopt;
}

void ARServiceHelper::CheckAvailability(korvel::Component& owner, ARServiceStatusDelegate callback) {
    owner.StartTask(checkAvailability(&owner, std::move(callback)));
}

void ARServiceHelper::RequestInstall(korvel::Component& owner, ARServiceStatusDelegate callback) {
    owner.StartTask(requestInstall(&owner, std::move(callback)));
}

} // namespace Korvel
