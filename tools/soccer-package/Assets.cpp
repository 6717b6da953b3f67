/*
 * Builds the penalty game's two meshes, nine sounds and six pictures from formulas and returns
 * each one as the bytes of a finished file in a string. The mesh functions fill a MeshData with
 * positions and normals, then add triangles that index them, and Glb packs the result. A sound is
 * a function of time in seconds that Wav samples, fades and clamps; a picture is a function of x
 * and y that Png evaluates at each pixel centre. SoundWav and PicturePng choose the function by
 * exact name, and no state is kept between calls.
 */
#include "Assets.h"

#include "../SampleGlb.h"
#include "../SampleSound.h"

#include "platform/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace soccer {
namespace {

constexpr double Pi = std::numbers::pi;

using Vec3 = std::array<float, 3>;

// Triangle reads positions and normals by index, so the vertices must be pushed before the
// triangles that use them.
struct MeshData : korvel::samples::GlbMesh {
    /// Adds a triangle wound counter-clockwise seen from where its normals point (glTF's front).
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        const Vec3& p = positions[a];
        const Vec3& q = positions[b];
        const Vec3& r = positions[c];
        const Vec3 u{q[0] - p[0], q[1] - p[1], q[2] - p[2]};
        const Vec3 v{r[0] - p[0], r[1] - p[1], r[2] - p[2]};
        // The cross product of the two edges points to the side from which a, b, c run
        // counter-clockwise.
        const Vec3 n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const Vec3& outward = normals[a];
        // Only the normal of a is consulted. When the cross product points against it, b and c
        // trade places, so callers may pass the corners in either order.
        const bool facing = n[0] * outward[0] + n[1] * outward[1] + n[2] * outward[2] >= 0;
        indices.insert(indices.end(), {a, facing ? b : c, facing ? c : b});
    }
};

std::string Glb(const MeshData& mesh) {
    return korvel::samples::GlbBytes(mesh, "make-soccer-package");
}

} // namespace

// Gives each face four vertices of its own, 24 in all, because a corner shared by three faces
// would need three different normals.
std::string CubeGlb() {
    MeshData mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {1.0f, -1.0f}) {
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            const auto first = static_cast<std::uint16_t>(mesh.positions.size());
            // The corners go round the edge of the face, so the fans 0-1-2 and 0-2-3 below cover
            // the square without overlapping.
            for (const auto& [a, b] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
                Vec3 p{}, n{};
                p[axis] = 0.5f * sign;
                p[u] = 0.5f * static_cast<float>(a);
                p[v] = 0.5f * static_cast<float>(b);
                n[axis] = sign;
                mesh.positions.push_back(p);
                mesh.normals.push_back(n);
            }
            mesh.Triangle(first, first + 1, first + 2);
            mesh.Triangle(first, first + 2, first + 3);
        }
    }
    return Glb(mesh);
}

// Lays a grid of 13 rows by 21 columns over the sphere, pole to pole along y. The last column
// repeats the first one's positions, which lets the quads close the seam without wrapping an
// index. The 273 vertices fit the 16-bit indices.
std::string SphereGlb() {
    MeshData mesh;
    const int rings = 12;
    const int segments = 20;
    for (int i = 0; i <= rings; ++i) {
        const double theta = Pi * i / rings;
        for (int j = 0; j <= segments; ++j) {
            const double phi = 2 * Pi * j / segments;
            const Vec3 n{static_cast<float>(std::sin(theta) * std::cos(phi)),
                         static_cast<float>(std::cos(theta)),
                         static_cast<float>(std::sin(theta) * std::sin(phi))};
            // The direction from the centre has length 1, so it is the normal as it stands, and
            // half of it is the position.
            mesh.normals.push_back(n);
            mesh.positions.push_back({n[0] * 0.5f, n[1] * 0.5f, n[2] * 0.5f});
        }
    }
    const auto at = [&](int i, int j) { return static_cast<std::uint16_t>(i * (segments + 1) + j); };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            // In the first ring at(i, j) and at(i, j + 1) are both the pole, so this triangle
            // would have no area; in the last ring the same holds for the other one. That leaves
            // 12 * 20 * 2 - 40 = 440 triangles.
            if (i > 0) {
                mesh.Triangle(at(i, j), at(i + 1, j), at(i, j + 1));
            }
            if (i < rings - 1) {
                mesh.Triangle(at(i, j + 1), at(i + 1, j), at(i + 1, j + 1));
            }
        }
    }
    return Glb(mesh);
}

namespace {

using Wave = std::function<double(double t)>;

constexpr int Rate = 22050;

double Noise(double t) {
    // A hash of the sample index: white noise that is the same every build.
    auto x = static_cast<std::uint32_t>(t * Rate) * 2654435761u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    // The low 16 bits map to -1 to 1: 0 gives -1 and 65535 gives 65535 / 32767.5 - 1 = 1.
    return (x & 0xffff) / 32767.5 - 1;
}

// When a caller lets hz change with t, the pitch heard moves twice as fast as hz, since the phase
// is hz * t. The kick's 110 - 200 * t has the phase 110t - 200t², so it sounds at 110 - 400 * t
// and ends near 38 Hz.
double Tone(double hz, double t) {
    return std::sin(2 * Pi * hz * t);
}

std::string Wav(double seconds, const Wave& wave) {
    return korvel::samples::WavBytes(
        seconds,
        [&](double t) {
            // A short fade at both ends keeps the clips from clicking.
            const double edge = std::min({1.0, t / 0.004, (seconds - t) / 0.004});
            // Clamping comes before the scaling, so a wave that overshoots is cut at 1 and the
            // peak comes out as 30000 / 32000 = 0.9375.
            return static_cast<float>(std::clamp(wave(t) * edge, -1.0, 1.0) * 30000 / 32000);
        },
        Rate);
}

} // namespace

// Names are compared exactly, and one that matches none of the tests gets the "item" sound instead
// of an error.
std::string SoundWav(const std::string& name) {
    if (name == "kick") {
        return Wav(0.18, [](double t) {
            return 0.9 * std::exp(-t * 30) * Tone(110 - 200 * t, t) + 0.2 * std::exp(-t * 60) * Noise(t);
        });
    }
    if (name == "goal") {
        // A crowd's roar swelling, with a rising horn.
        return Wav(1.6, [](double t) {
            // Climbs to full at a third of a second, holds until 0.8 s, then decays to about 0.09
            // at the end.
            const double swell = std::min(1.0, t * 3) * std::exp(-std::max(0.0, t - 0.8) * 3);
            return swell * (0.35 * Noise(t) + 0.25 * Tone(440 + 80 * t, t) + 0.15 * Tone(660 + 120 * t, t));
        });
    }
    if (name == "miss") {
        return Wav(0.7, [](double t) { return 0.5 * std::exp(-t * 3) * Tone(330 - 180 * t, t); });
    }
    if (name == "crossbar") {
        return Wav(0.8, [](double t) {
            return std::exp(-t * 6) * (0.5 * Tone(1250, t) + 0.3 * Tone(1870, t) + 0.2 * Tone(3140, t));
        });
    }
    if (name == "gameover") {
        return Wav(1.2, [](double t) {
            // Three notes of 0.4 s each; the fmod below restarts the decay at every change, so
            // each one is struck anew.
            const double hz = t < 0.4 ? 392 : t < 0.8 ? 330 : 262;
            return 0.45 * std::exp(-std::fmod(t, 0.4) * 4) * Tone(hz, t);
        });
    }
    if (name == "reset") {
        return Wav(0.08, [](double t) { return 0.4 * std::exp(-t * 80) * Tone(1800, t); });
    }
    if (name == "bounce") {
        return Wav(0.15, [](double t) { return 0.8 * std::exp(-t * 40) * Tone(80, t); });
    }
    if (name == "start") {
        // The referee's whistle: a warbling high tone.
        return Wav(0.6, [](double t) { return 0.45 * Tone(2900 + 120 * std::sin(2 * Pi * 28 * t), t); });
    }
    // "item": a rising arpeggio.
    return Wav(0.75, [](double t) {
        const double notes[] = {523.25, 659.25, 783.99, 1046.5};
        // A note lasts 0.15 s, and the cap keeps the index inside the array: at t = 0.7 the
        // division gives 4, which becomes 3, so the last note rings from 0.45 s to the end.
        const int step = std::min(3, static_cast<int>(t / 0.15));
        return 0.4 * std::exp(-(t - step * 0.15) * 5) * Tone(notes[step], t);
    });
}

namespace {

struct Rgba {
    double r, g, b, a;
};

using Paint = std::function<Rgba(double x, double y)>;

/// A square picture, x and y from -1 to 1 (y up).
std::string Png(int size, const Paint& paint) {
    korvel::Image image;
    image.width = size;
    image.height = size;
    // Four bytes a pixel. The cast comes first so that the product is worked out in size_t, not
    // int.
    image.pixels.resize(static_cast<std::size_t>(size) * size * 4);
    for (int row = 0; row < size; ++row) {
        std::uint8_t* line = image.Row(row);
        for (int column = 0; column < size; ++column) {
            // Samples the middle of the pixel: at size 96, column 0 gives x = -0.99 and row 0
            // gives y = 0.99, as rows run downwards while y runs up.
            const double x = (column + 0.5) / size * 2 - 1;
            const double y = 1 - (row + 0.5) / size * 2;
            const Rgba c = paint(x, y);
            line[column * 4 + 0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0, 1.0) * 255);
            line[column * 4 + 1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0, 1.0) * 255);
            line[column * 4 + 2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0, 1.0) * 255);
            line[column * 4 + 3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.0, 1.0) * 255);
        }
    }
    auto png = korvel::ImageCodec::EncodePng(image);
    // A failed encoding shows up as an empty string.
    return png ? *png : std::string();
}

/// 1 inside, 0 outside, with a pixel or so of soft edge.
double Inside(double distanceOutside) {
    // Half way at the edge itself, 1 from 0.0125 inside and 0 from 0.0125 outside. A pixel of a
    // 96-pixel picture is about 0.021 wide.
    return std::clamp(0.5 - distanceOutside * 40, 0.0, 1.0);
}

Rgba Ball(double x, double y, double shade) {
    const double r = std::hypot(x, y);
    // The cosine of five times the angle peaks five times a turn, which gives five dark patches in
    // the band from 0.35 to 0.7, round the dark centre below.
    const double patch = std::cos(std::atan2(y, x) * 5) > 0.6 && r > 0.35 && r < 0.7 ? 0.15 : 1;
    const double centre = r < 0.3 ? 0.15 : patch;
    const double v = shade * centre;
    return {v, v, v, Inside(r - 0.9)};
}

} // namespace

// As with the sounds, an unknown name falls through to the last picture, the scarf.
std::string PicturePng(const std::string& name) {
    if (name == "ball") {
        return Png(96, [](double x, double y) { return Ball(x, y, 0.55); });
    }
    if (name == "ball-spent") {
        return Png(96, [](double x, double y) {
            Rgba c = Ball(x, y, 1);
            // Where |x| and |y| nearly agree lie the two diagonals. The 0.85 limit keeps the cross
            // inside the ball's edge at 0.9.
            const bool cross = std::abs(std::abs(x) - std::abs(y)) < 0.12 && std::hypot(x, y) < 0.85;
            return cross ? Rgba{0.9, 0.15, 0.1, c.a} : c;
        });
    }
    if (name == "burst") {
        return Png(256, [](double x, double y) {
            const double r = std::hypot(x, y);
            // Eight rays a turn; the cube narrows them. Only alpha varies over the picture,
            // reaching 0 at radius 1, so the square's corners stay clear.
            const double ray = std::pow(std::max(0.0, std::cos(std::atan2(y, x) * 8)), 3);
            const double fade = std::max(0.0, 1 - r);
            return Rgba{1, 0.85, 0.3, fade * (0.35 + 0.65 * ray)};
        });
    }
    if (name == "cap") {
        return Png(128, [](double x, double y) {
            const bool crown = y > -0.2 && std::hypot(x, (y + 0.2) * 1.3) < 0.7;
            const bool peak = y <= -0.2 && y > -0.38 && x > -0.2 && x < 0.95;
            const bool button = std::hypot(x, y - 0.68) < 0.09;
            if (button) {
                return Rgba{1, 1, 1, 1};
            }
            return crown || peak ? Rgba{0.1, 0.35, 0.85, 1} : Rgba{0, 0, 0, 0};
        });
    }
    if (name == "crown") {
        return Png(128, [](double x, double y) {
            // The cosine peaks at x = 0 and x = ±2/3, which makes three points 0.65 high with dips
            // to 0.2 between them.
            const double points = 0.2 + 0.45 * std::abs(std::cos(x * Pi * 1.5));
            const bool body = std::abs(x) < 0.8 && y > -0.5 && y < points;
            const bool jewel = std::hypot(x, y + 0.2) < 0.12;
            if (jewel) {
                return Rgba{0.85, 0.1, 0.2, 1};
            }
            return body ? Rgba{1, 0.8, 0.15, 1} : Rgba{0, 0, 0, 0};
        });
    }
    // "scarf": striped, with a hanging end.
    return Png(128, [](double x, double y) {
        const bool wrap = std::abs(y - 0.25) < 0.22 && std::abs(x) < 0.85;
        // Starts at 0.1, above the wrap's lower edge of 0.03, so no gap shows where the end hangs
        // from it.
        const bool end = x > 0.2 && x < 0.5 && y < 0.1 && y > -0.8;
        const bool stripe = std::fmod(std::abs(x + y) * 5, 1.0) < 0.5;
        if (!(wrap || end)) {
            return Rgba{0, 0, 0, 0};
        }
        return stripe ? Rgba{0.9, 0.15, 0.15, 1} : Rgba{1, 1, 1, 1};
    });
}

} // namespace soccer
