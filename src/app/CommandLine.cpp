#include "app/CommandLine.h"

#include "client/Config.h"

#include "base/Json.h"
#include "base/Text.h"
#include "host/camera/PictureSource.h"
#include "platform/Files.h"
#include "platform/Image.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

namespace korvel {
namespace {

/// Whether the first bytes are those of a video container FFmpeg reads.
bool LooksLikeVideo(std::string_view head) {
    auto at = [&](std::size_t offset, std::string_view magic) {
        return head.size() >= offset + magic.size() && head.substr(offset, magic.size()) == magic;
    };
    return at(4, "ftyp") ||                                             // MP4, MOV, 3GP
           at(0, "\x1a\x45\xdf\xa3") ||                                 // Matroska, WebM
           (at(0, "RIFF") && at(8, "AVI ")) || at(0, "OggS") ||         // AVI, Ogg
           (head.size() > 188 && head[0] == 0x47 && head[188] == 0x47); // MPEG transport stream
}

std::string ReadHead(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(512, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    return head;
}

} // namespace

std::filesystem::path DefaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        return std::filesystem::path(data) / "korvel";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "korvel";
}

std::string CameraSourceProblem(const std::string& source) {
    if (source == "room") {
        return {};
    }
    std::error_code error;
    if (Text::StartsWith(source, "/dev/")) {
        struct stat status {};
        if (stat(source.c_str(), &status) != 0) {
            return fmt::format("no such webcam device ({})", std::strerror(errno));
        }
        if (!S_ISCHR(status.st_mode)) {
            return "not a webcam device";
        }
        return WebcamProblem(source);
    }
    if (!std::filesystem::exists(source, error)) {
        return "neither \"room\", a webcam such as /dev/video0, nor an existing picture or video file";
    }
    if (!std::filesystem::is_regular_file(source, error)) {
        return "not a file";
    }
    const std::string head = ReadHead(source);
    if (head.empty()) {
        return "cannot be read, or is empty";
    }
    if (ImageCodec::Sniff(head) == ImageFormat::Unknown && !LooksLikeVideo(head)) {
        return "neither a picture (PNG, JPEG, WebP) nor a video";
    }
    return {};
}

std::optional<int> ReadCommandLine(int argc, char** argv, const std::string& program,
                                   const std::string& footer, AppOptions& options) {
    CLI::App app(program == "korvel"
                     ? "Korvel, the augmented-reality campaign viewer, with the desktop as the phone."
                     : "Korvel driven by commands: headless, one command a line on standard input, "
                       "one JSON answer a line on standard output, logs on standard error.",
                 program);
    std::string config, dataFolder, device;
    app.add_option("--config", config,
                   "addresses and credentials (JSON); without it, the sample backend is started on loopback")
        ->type_name("FILE");
    app.add_option("--data-dir", dataFolder, "the data folder; default $XDG_DATA_HOME/korvel")
        ->type_name("DIR");
    app.add_option(
           "--camera", options.camera,
           "room (default), a webcam such as /dev/video0, or a picture or video file, shown upright and "
           "scaled to cover the screen")
        ->type_name("SOURCE");
    app.add_option("--device", device,
                   "what the host pretends to be (JSON: screen, language, permissions, "
                   "arService, gyroscope, location)")
        ->type_name("FILE");
    app.add_option("LINK", options.link, "a deep link: korvel://Addressable/ID, korvel://presentation/ID")
        ->type_name("");
    app.footer(footer);
    app.get_formatter()->column_width(24);

    auto fail = [&](const std::string& message) {
        std::cerr << program << ": " << message << "\n";
        return std::optional<int>(2);
    };
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        return fail(fmt::format("{} (see {} --help)", error.what(), program));
    }

    if (!config.empty()) {
        auto text = Files::ReadText(config);
        if (!text) {
            return fail("--config " + text.Error());
        }
        auto parsed = ParseJson(*text, config);
        if (!parsed) {
            return fail("--config " + parsed.Error());
        }
        if (!parsed->is_object()) {
            return fail(fmt::format("--config {}: a config file is a JSON object", config));
        }
        if (auto loaded = Config::Load(config); !loaded) {
            return fail("--config " + loaded.Error());
        }
        options.configFile = config;
    }

    options.dataFolder = dataFolder.empty() ? DefaultDataFolder() : std::filesystem::path(dataFolder);
    std::error_code error;
    if (std::filesystem::exists(options.dataFolder, error) &&
        !std::filesystem::is_directory(options.dataFolder, error)) {
        return fail(fmt::format("--data-dir {}: not a folder", options.dataFolder.string()));
    }
    if (Status made = Files::CreateFolders(options.dataFolder); !made) {
        return fail("--data-dir " + made.Error());
    }
    options.dataFolder = std::filesystem::absolute(options.dataFolder, error);

    if (std::string problem = CameraSourceProblem(options.camera); !problem.empty()) {
        return fail(fmt::format("--camera {}: {}", options.camera, problem));
    }

    if (!device.empty()) {
        auto profile = LoadDeviceProfile(device);
        if (!profile) {
            return fail("--device " + profile.Error());
        }
        options.device = *profile;
        options.deviceFile = device;
    }

    if (!options.link.empty() && !Text::StartsWith(options.link, "korvel://")) {
        return fail(fmt::format("\"{}\" is no deep link: links look like korvel://Addressable/ID or "
                                "korvel://presentation/ID",
                                options.link));
    }
    return std::nullopt;
}

} // namespace korvel
