#pragma once

#include "DriveProcess.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvel::sample {
class SampleBackend;
}

namespace korvel::bench {

/// What an app benchmark runs korvel-drive against: a scratch folder with a copy of the sample
/// campaigns (which `prepare` may change first), the sample backend serving it on loopback, and
/// the app's config file for it. Stopped and removed when it goes; failures throw.
class BenchBackend {
public:
    explicit BenchBackend(const std::string& name,
                          const std::function<void(const std::filesystem::path& served)>& prepare = {});
    ~BenchBackend();
    BenchBackend(const BenchBackend&) = delete;
    BenchBackend& operator=(const BenchBackend&) = delete;

    const std::filesystem::path& Folder() const { return folder; }
    const std::filesystem::path& Served() const { return served; }
    const std::filesystem::path& Config() const { return config; }
    /// korvel-drive's arguments: the config and the data folder "data" of the scratch folder, then
    /// `more`.
    std::vector<std::string> DriveArguments(const std::vector<std::string>& more = {}) const;

private:
    std::filesystem::path folder, served, config;
    std::unique_ptr<sample::SampleBackend> backend;
};

/// Says yes on each page of the onboarding and lets the datasets arrive.
void PassOnboarding(DriveProcess& app);

} // namespace korvel::bench
