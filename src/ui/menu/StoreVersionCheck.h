#pragma once

#include "base/Result.h"
#include "engine/scene/Task.h"

#include <functional>
#include <string>
#include <string_view>

namespace Korvel {

/// The alternative store's own check that the app is not too old: that store's builds get no
/// minimum version from the backend, so the file host says which version the store carries.
class StoreVersionCheck {
public:
    /// Where the store's version number lies, under the file host.
    static constexpr const char* VersionFilePath = "app/huawei_version.txt";

    /// Whether `appVersion` ("2.10.1", read as 2101: its parts run together) is below the whole
    /// number in `versionFile`; a failure when either is not a number.
    static korvel::Result<bool> IsOlder(std::string_view appVersion, std::string_view versionFile);

    /// Reads the version file and calls `tooOld` when the app is older. A failed request or an
    /// unreadable answer is logged and blocks nothing.
    static korvel::Task Run(std::function<void()> tooOld);
};

} // namespace Korvel
