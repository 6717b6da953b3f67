// Makes the sample campaigns' video and sound from nothing but arithmetic, so that no media has
// to be downloaded or kept in git:
//   make-sample-media FOLDER
// writes into FOLDER (the sample backend's files/), beside its committed pictures and model:
//   packages/swings-android.zip  a scene package: a swing set built of the sample cube
// and into its media/:
//   intro__640.mp4        8 s, 640 x 360 at 15 pictures a second: a turning colour wheel with a
//                         tick each second
//   intro-thumbnail.jpg   its first picture
//   hosted-clip.mp4       4 s, 320 x 180: the external video's clip, a bouncing ball
//   pano__1280.mp4        4 s, 1280 x 640: an equirectangular room of compass quarters marked
//                         N, E, S, W, UP and DOWN, and a grid
//   ambience.wav          12.5 s of a slowly beating chord
#include "SampleArchive.h"
#include "SampleSound.h"
#include "engine/video/VideoEncoder.h"
#include "platform/Files.h"
#include "platform/Image.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

struct Rgb {
    float r, g, b;
};

Rgb Hue(float turns) {
    const float h = (turns - std::floor(turns)) * 6;
    const float x = 1 - std::abs(std::fmod(h, 2.0f) - 1);
    switch (static_cast<int>(h)) {
    case 0:
        return {1, x, 0};
    case 1:
        return {x, 1, 0};
    case 2:
        return {0, 1, x};
    case 3:
        return {0, x, 1};
    case 4:
        return {x, 0, 1};
    default:
        return {1, 0, x};
    }
}

using Painter = std::function<Rgb(float u, float v, float seconds)>;
using Sound = std::function<float(double seconds)>;

korvel::Image Paint(int width, int height, float seconds, const Painter& painter) {
    korvel::Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = image.Row(y);
        // v counts from the bottom, as texture coordinates do.
        const float v = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const Rgb c = painter(u, v, seconds);
            row[x * 4 + 0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255);
            row[x * 4 + 1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255);
            row[x * 4 + 2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255);
            row[x * 4 + 3] = 255;
        }
    }
    return image;
}

bool WriteVideo(const std::filesystem::path& file, int width, int height, int frameRate, float seconds,
                const Painter& painter, const Sound& sound) {
    korvel::VideoEncoderSettings settings;
    settings.width = width;
    settings.height = height;
    settings.frameRate = frameRate;
    settings.soundRate = sound ? 48000 : 0;
    settings.soundChannels = 2;
    settings.waitWhenBusy = true;
    auto encoder = korvel::VideoEncoder::Create(file, settings);
    if (!encoder) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), encoder.Error().c_str());
        return false;
    }
    const int frames = static_cast<int>(seconds * static_cast<float>(frameRate));
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frameRate);
        const korvel::Image picture = Paint(width, height, t, painter);
        if (!(*encoder)->AddFrame(picture.pixels.data(), width, height, width * 4, t)) {
            std::fprintf(stderr, "%s: a picture was refused\n", file.c_str());
            return false;
        }
        if (sound) {
            const int from = i * 48000 / frameRate;
            const int to = (i + 1) * 48000 / frameRate;
            samples.clear();
            for (int s = from; s < to; ++s) {
                const float value = sound(s / 48000.0);
                samples.push_back(value);
                samples.push_back(value);
            }
            (*encoder)->AddSound(samples);
        }
    }
    if (const auto done = (*encoder)->Finish(); !done) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), done.Error().c_str());
        return false;
    }
    return true;
}

bool WriteWav(const std::filesystem::path& file, double seconds, const Sound& sound) {
    return static_cast<bool>(
        korvel::Files::Replace(file, korvel::samples::WavBytes(seconds, [&](double t) { return sound(t); })));
}

/// A colour wheel turning once every 8 s, with a white hand and a ring that flashes each second.
Rgb Intro(float u, float v, float t) {
    const float x = (u - 0.5f) * 16 / 9;
    const float y = v - 0.5f;
    const float radius = std::sqrt(x * x + y * y);
    const float angle = std::atan2(y, x) / (2 * Pi);
    if (radius > 0.45f) {
        return {0.08f, 0.08f, 0.1f};
    }
    const float flash = std::max(0.0f, 1 - (t - std::floor(t)) * 4);
    if (radius > 0.42f) {
        return {0.4f + 0.6f * flash, 0.4f + 0.6f * flash, 0.4f + 0.6f * flash};
    }
    const float hand = std::abs(std::remainder(angle - 0.25f + t / 8, 1.0f));
    if (hand < 0.006f && radius < 0.4f) {
        return {1, 1, 1};
    }
    const Rgb c = Hue(angle + t / 8);
    const float shade = 0.35f + 0.65f * radius / 0.42f;
    return {c.r * shade, c.g * shade, c.b * shade};
}

float Tick(double t) {
    const double since = t - std::floor(t);
    const float beep = since < 0.08 ? static_cast<float>(std::sin(2 * std::numbers::pi * 880 * t)) : 0;
    return 0.3f * beep + 0.08f * static_cast<float>(std::sin(2 * std::numbers::pi * 220 * t));
}

/// A ball bouncing across a blue field.
Rgb Bounce(float u, float v, float t) {
    const float phase = t / 2;
    const float bx = 0.15f + 0.7f * std::abs(2 * (phase - std::floor(phase + 0.5f)));
    const float by = 0.15f + 0.7f * std::abs(std::sin(t * Pi * 1.5f));
    const float dx = (u - bx) * 16 / 9;
    const float dy = v - by;
    if (dx * dx + dy * dy < 0.01f) {
        return {1, 0.75f, 0.1f};
    }
    return {0.1f, 0.25f + 0.3f * v, 0.6f};
}

/// Letters of five by seven cells, rows from the top; '#' is ink.
struct Glyph {
    char letter;
    const char* rows[7];
};
constexpr Glyph Glyphs[] = {
    {'N', {"#...#", "##..#", "##..#", "#.#.#", "#..##", "#..##", "#...#"}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
};

/// Whether `text`, `height` degrees high and centred on the origin, has ink at (x, y) degrees
/// (x to the right, y up).
bool Inked(const char* text, float height, float x, float y) {
    const float cell = height / 7;
    const int count = static_cast<int>(std::strlen(text));
    // Letters five cells wide with one between them.
    const float width = (static_cast<float>(count) * 6 - 1) * cell;
    const int column = static_cast<int>(std::floor((x + width / 2) / cell));
    const int row = static_cast<int>(std::floor((height / 2 - y) / cell));
    if (column < 0 || row < 0 || row >= 7 || column >= count * 6 || column % 6 == 5) {
        return false;
    }
    for (const Glyph& glyph : Glyphs) {
        if (glyph.letter == text[column / 6]) {
            return glyph.rows[row][column % 6] == '#';
        }
    }
    return false;
}

/// An equirectangular room of marked directions: ahead (u 0.5) a red quarter with a white N, to
/// the right green with E, behind blue with S, to the left yellow with W. Each letter has a magenta
/// dot at its upper right, so that a mirrored or upturned view shows; a light sky above with "UP"
/// and a sandy floor below with "DOWN" in black, a grey grid every 15 degrees, and a sweep of light
/// that runs round once in 4 s.
Rgb Panorama(float u, float v, float t) {
    const float longitude = (u - 0.5f) * 360;
    const float latitude = (v - 0.5f) * 180;
    const int quarter = static_cast<int>(std::floor((longitude + 45 + 360) / 90)) % 4;
    // Degrees on the sphere from the middle of this quarter, sideways shrunk towards the poles.
    const float across =
        std::remainder(longitude - static_cast<float>(quarter) * 90, 360.0f) * std::cos(latitude * Pi / 180);
    constexpr Rgb ink{0.02f, 0.02f, 0.02f};
    if (latitude > 45) {
        return Inked("UP", 12, across, latitude - 62) ? ink : Rgb{0.6f, 0.9f, 0.95f};
    }
    if (latitude < -45) {
        return Inked("DOWN", 12, across, latitude + 62) ? ink : Rgb{0.85f, 0.72f, 0.5f};
    }
    static const char* const letters[4] = {"N", "E", "S", "W"};
    if (Inked(letters[quarter], 21, across, latitude)) {
        return {1, 1, 1};
    }
    const float dotX = across - 12;
    const float dotY = latitude - 13;
    if (dotX * dotX + dotY * dotY < 16) {
        return {1, 0, 1};
    }
    if (std::abs(std::remainder(longitude, 15.0f)) < 0.4f ||
        std::abs(std::remainder(latitude, 15.0f)) < 0.4f) {
        return {0.6f, 0.6f, 0.6f};
    }
    static const Rgb quarters[4] = {
        {0.85f, 0.2f, 0.2f}, {0.2f, 0.75f, 0.3f}, {0.2f, 0.35f, 0.9f}, {0.9f, 0.8f, 0.2f}};
    const float sweep = std::abs(std::remainder(u - t / 4, 1.0f)) < 0.02f ? 0.4f : 0;
    const Rgb c = quarters[quarter];
    return {c.r + sweep, c.g + sweep, c.b + sweep};
}

float Chord(double t) {
    const double pi2 = 2 * std::numbers::pi;
    const double swell = 0.6 + 0.4 * std::sin(pi2 * t / 6.25);
    return static_cast<float>(
        swell * 0.12 * (std::sin(pi2 * 196 * t) + std::sin(pi2 * 247 * t) + std::sin(pi2 * 294.5 * t)));
}

/// A swing set of three stretched sample cubes: two posts and a beam, each a copy of the model.
bool WritePackage(const std::filesystem::path& folder) {
    auto cube = korvel::Files::ReadBytes(folder / "models" / "cube.glb");
    if (!cube) {
        std::fprintf(stderr, "%s\n", cube.Error().c_str());
        return false;
    }
    const char* const swings = R"({"name": "Swings", "children": [
  {"name": "LeftPost", "position": [-0.6, 0.5, 0], "scale": [0.1, 1, 0.1],
   "components": [{"type": "GltfModel", "Model": "Models/cube.glb"}]},
  {"name": "RightPost", "position": [0.6, 0.5, 0], "scale": [0.1, 1, 0.1],
   "components": [{"type": "GltfModel", "Model": "Models/cube.glb"}]},
  {"name": "Beam", "position": [0, 1.05, 0], "scale": [1.4, 0.1, 0.1],
   "components": [{"type": "GltfModel", "Model": "Models/cube.glb"}]}]})";
    std::filesystem::create_directories(folder / "packages");
    return korvel::samples::WriteArchive(
        folder / "packages" / "swings-android.zip",
        {{"Swings.json", swings}, {"Models/cube.glb", std::string(cube->begin(), cube->end())}});
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample-media FOLDER\n");
        return 2;
    }
    const std::filesystem::path files = argv[1];
    const std::filesystem::path folder = files / "media";
    std::filesystem::create_directories(folder);
    bool ok = WriteVideo(folder / "intro__640.mp4", 640, 360, 15, 8, Intro, Tick);
    if (auto jpeg = korvel::ImageCodec::EncodeJpeg(Paint(320, 180, 0, Intro))) {
        ok = ok && static_cast<bool>(korvel::Files::Replace(folder / "intro-thumbnail.jpg", *jpeg));
    }
    ok = ok && WriteVideo(folder / "hosted-clip.mp4", 320, 180, 30, 4, Bounce, nullptr);
    ok = ok && WriteVideo(folder / "pano__1280.mp4", 1280, 640, 24, 4, Panorama, nullptr);
    // The same marked directions as a still panorama.
    if (auto jpeg = korvel::ImageCodec::EncodeJpeg(Paint(2048, 1024, 0, Panorama))) {
        ok = ok && static_cast<bool>(korvel::Files::Replace(folder / "sky.jpg", *jpeg));
    } else {
        ok = false;
    }
    ok = ok && WriteWav(folder / "ambience.wav", 12.5, Chord);
    ok = ok && WritePackage(files);
    return ok ? 0 : 1;
}
