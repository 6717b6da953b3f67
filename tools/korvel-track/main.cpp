// korvel-track --focal PIXELS [--cold] DATASET.xml FRAME...
// Runs the app's tracker over a list of pictures on one thread and prints one JSON line a frame.
#include "base/Text.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "vision/Tracker.h"

#include <fmt/core.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace korvel;

namespace {

// Returns the exit status for a bad command line, so that main can report and leave in one
// statement.
int Usage(const std::string& problem) {
    fmt::print(stderr, "korvel-track: {}\nusage: korvel-track --focal PIXELS [--cold] DATASET.xml FRAME...\n",
               problem);
    return 2;
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative
            // there, pass the test below 0x20 and be escaped.
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv) {
    std::optional<float> focal;
    bool cold = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--focal") {
            if (i + 1 >= argc) {
                return Usage("--focal needs a value");
            }
            focal = Text::ParseFloat(argv[++i]);
            if (!focal || *focal <= 0) {
                // The index has already moved on to the value, so argv[i] here is the text that
                // was rejected.
                return Usage(fmt::format("--focal: \"{}\" is not a positive number of pixels", argv[i]));
            }
        } else if (argument == "--cold") {
            cold = true;
        } else if (argument.starts_with("--")) {
            return Usage(fmt::format("unknown option {}", argument));
        } else {
            // Options may stand between paths. The first path collected is the dataset and the
            // rest are frames, in the order given.
            paths.push_back(argument);
        }
    }
    if (!focal) {
        return Usage("--focal is required");
    }
    // Only the dataset is required; with no frames the run still loads and activates it, prints no
    // JSON and ends with 0.
    if (paths.empty()) {
        return Usage("no dataset given");
    }
    vision::Tracker tracker({vision::Tracker::Mode::Synchronous, cold});
    Result<vision::DatasetReport> dataset = tracker.Load(paths[0]);
    if (!dataset) {
        fmt::print(stderr, "korvel-track: {}\n", dataset.Error());
        return 1;
    }
    // These failures are only reported; the run goes on with what did load.
    for (const std::string& failure : dataset->failures) {
        fmt::print(stderr, "korvel-track: {}\n", failure);
    }
    // Activation goes by the name found in the loaded dataset, not by its path, so it has to
    // follow Load.
    if (Status status = tracker.Activate(dataset->name); !status) {
        fmt::print(stderr, "korvel-track: {}\n", status.Error());
        return 1;
    }
    // Counts decoded pictures only: if the second of three cannot be read, the others get ids 1
    // and 2.
    std::uint64_t frameId = 0;
    for (std::size_t i = 1; i < paths.size(); ++i) {
        const std::string& path = paths[i];
        Result<std::vector<std::uint8_t>> bytes = Files::ReadBytes(path);
        // A read error is carried over into the image result, so one check below handles both
        // unreadable and undecodable files.
        Result<Image> image =
            bytes ? ImageCodec::Decode(
                        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), path)
                  : Result<Image>(Failure{bytes.Error()});
        if (!image) {
            fmt::print(stderr, "korvel-track: {}\n", image.Error());
            // A bad picture still gets its line, which keeps the output in step with the frame
            // arguments, and does not change the exit status.
            fmt::print("{{\"frame\": {}, \"ms\": 0, \"target\": null, \"corners\": null}}\n", Quoted(path));
            continue;
        }
        vision::CameraFrame frame;
        frame.id = ++frameId;
        frame.width = image->width;
        frame.height = image->height;
        frame.format = vision::PixelFormat::Rgba8;
        // The frame borrows the pixels, so `image` must stay alive while the tracker works on
        // them.
        frame.pixels = image->pixels.data();
        frame.intrinsics = vision::CameraIntrinsics::Centred(image->width, image->height, *focal);
        // The clock covers Feed alone; reading and decoding the file are left out of "ms".
        const auto start = std::chrono::steady_clock::now();
        tracker.Feed(frame);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::vector<vision::TargetResult> results = tracker.Results();
        // Takes the first result with one of these three statuses, so at most one target is
        // printed a frame. The pointer refers into `results`, which must not change until the line
        // is out.
        const vision::TargetResult* shown = nullptr;
        for (const vision::TargetResult& result : results) {
            if (result.status == vision::TargetStatus::Detected ||
                result.status == vision::TargetStatus::Tracked ||
                result.status == vision::TargetStatus::Extended) {
                shown = &result;
                break;
            }
        }
        if (shown == nullptr) {
            fmt::print("{{\"frame\": {}, \"ms\": {:.3f}, \"target\": null, \"corners\": null}}\n",
                       Quoted(path), ms);
        } else {
            const auto& c = shown->corners;
            fmt::print(
                "{{\"frame\": {}, \"ms\": {:.3f}, \"target\": {}, \"corners\": [[{:.3f}, {:.3f}], [{:.3f}, "
                "{:.3f}], [{:.3f}, {:.3f}], [{:.3f}, {:.3f}]]}}\n",
                Quoted(path), ms, Quoted(shown->target), c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y,
                c[3].x, c[3].y);
        }
        // Flushed every frame so that a program reading through a pipe gets each line as soon as
        // it is ready.
        std::fflush(stdout);
    }
    return 0;
}
