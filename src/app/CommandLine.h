#pragma once

#include "host/DeviceProfile.h"

#include <filesystem>
#include <optional>
#include <string>

namespace korvel {

/// The options of `korvel` and `korvel-drive`, checked.
struct AppOptions {
    /// Addresses and credentials; none: the sample backend on loopback.
    std::optional<std::filesystem::path> configFile;
    std::filesystem::path dataFolder;
    /// "room", a webcam device, or a picture or video file.
    std::string camera = "room";
    std::optional<std::filesystem::path> deviceFile;
    DeviceProfile device;
    /// A deep link; empty when none.
    std::string link;
};

/// Reads the command line of `program` ("korvel" or "korvel-drive"). Returns the exit code when
/// the program should end now: 0 after --help, 2 after one line on stderr naming what is wrong
/// (a wrong option, a missing or bad file, a camera that is not there). Nothing otherwise.
std::optional<int> ReadCommandLine(int argc, char** argv, const std::string& program,
                                   const std::string& footer, AppOptions& options);

/// $XDG_DATA_HOME/korvel, else ~/.local/share/korvel.
std::filesystem::path DefaultDataFolder();

/// Why `source` is no camera source: not "room", no such webcam device, or no such picture or
/// video file. Empty when it is one.
std::string CameraSourceProblem(const std::string& source);

} // namespace korvel
