/*
 * Makes the farm packages' art in memory and stores the finished bytes or JSON in the caller's
 * `files` map by path, so using a name twice replaces the earlier file. Shapes are plain triangle
 * lists; Glb turns their faces outwards and encodes them, so the shape makers need not mind their
 * winding. Picture walks the same JSON parts the scene is built from and draws them as flat
 * outlines chosen by mesh path. Tone feeds the waves given to Sound, and Channel's result goes
 * into Clip, whose reference goes into Controller. Materials and sounds are referred to with their
 * extension, icons, clips and controllers without it.
 */
#include "Art.h"

#include "../SampleGlb.h"
#include "../SampleSound.h"
#include "platform/Image.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace farm_art {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

using Vec = glm::vec3;

struct Triangle {
    Vec a, b, c;
};

using Shape = std::vector<Triangle>;

// Splits the face along the diagonal from a to c, so the corners must come in order round its
// edge; with b and c exchanged the triangles would overlap and leave a gap.
void Quad(Shape& shape, Vec a, Vec b, Vec c, Vec d) {
    shape.push_back({a, b, c});
    shape.push_back({a, c, d});
}

Shape Box() {
    Shape shape;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-h, h}) {
            Vec corners[4];
            for (int i = 0; i < 4; ++i) {
                Vec p(0);
                p[axis] = side;
                // For i 0 to 3 the corners are (-h,-h), (h,-h), (h,h), (-h,h), the walk round the
                // edge that Quad needs. Both sides use the same walk, so one face of each pair
                // winds inwards until Glb turns it.
                p[(axis + 1) % 3] = (i == 0 || i == 3) ? -h : h;
                p[(axis + 2) % 3] = (i < 2) ? -h : h;
                corners[i] = p;
            }
            Quad(shape, corners[0], corners[1], corners[2], corners[3]);
        }
    }
    return shape;
}

/// A prism of `sides` from y -0.5 to 0.5, radius 0.5 at the bottom and `top` at the top.
Shape Frustum(int sides, float top) {
    Shape shape;
    const Vec down(0, -0.5f, 0), up(0, 0.5f, 0);
    for (int i = 0; i < sides; ++i) {
        // Angles start on the x axis. With 4 sides the base corners lie on the x and z axes, so a
        // pyramid roof needs a 45 degree turn to line up with a box.
        const float a0 = 2 * Pi * i / sides, a1 = 2 * Pi * (i + 1) / sides;
        const Vec b0(0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0));
        const Vec b1(0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1));
        const Vec t0(top * std::cos(a0), 0.5f, top * std::sin(a0));
        const Vec t1(top * std::cos(a1), 0.5f, top * std::sin(a1));
        shape.push_back({down, b0, b1});
        // With `top` 0 both upper corners would fall on the tip, so one triangle closes the side:
        // 9 sides make 18 triangles, while a 10-sided cylinder has 40.
        if (top > 0) {
            Quad(shape, b0, b1, t1, t0);
            shape.push_back({up, t0, t1});
        } else {
            shape.push_back({b0, b1, up});
        }
    }
    return shape;
}

Shape Sphere(int rings, int segments) {
    Shape shape;
    const auto at = [&](int ring, int segment) {
        const float theta = Pi * ring / rings;
        const float phi = 2 * Pi * segment / segments;
        return Vec(0.5f * std::sin(theta) * std::cos(phi), 0.5f * std::cos(theta),
                   0.5f * std::sin(theta) * std::sin(phi));
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const Vec a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            // At the top pole a and b are one point, and at the bottom pole c and d are, so the
            // triangle without area is left out. 6 rings of 10 segments give 100 triangles, not
            // 120.
            if (r > 0) {
                shape.push_back({a, b, c});
            }
            if (r < rings - 1) {
                shape.push_back({a, c, d});
            }
        }
    }
    return shape;
}

Shape Ground() {
    Shape shape;
    for (const Triangle& t : Box()) {
        // Box's y of 0.5 becomes 0 and -0.5 becomes -0.05, so the middle lies at -0.025, the
        // centre AddShapes passes to Glb.
        const auto place = [](Vec p) { return Vec(p.x * 10, p.y * 0.05f - 0.025f, p.z * 10); };
        shape.push_back({place(t.a), place(t.b), place(t.c)});
    }
    return shape;
}

/// A glTF binary of one flat-shaded mesh. The shapes are convex round their centre, so each face
/// turns the way that faces away from it; glTF's counter-clockwise fronts face outwards.
std::string Glb(const Shape& shape, Vec centre) {
    korvel::samples::GlbMesh mesh;
    for (Triangle t : shape) {
        Vec n = glm::cross(t.b - t.a, t.c - t.a);
        // A triangle without area has no direction, and normalising its zero vector would put NaN
        // into the normals.
        if (glm::length(n) < 1e-9f) {
            continue;
        }
        n = glm::normalize(n);
        // `centre` must lie inside the shape. Box's face at x -0.5 first gets the normal (1, 0,
        // 0); the dot product is -0.5, so two corners change places and the normal is negated.
        if (glm::dot(n, (t.a + t.b + t.c) / 3.0f - centre) < 0) {
            std::swap(t.b, t.c);
            n = -n;
        }
        for (const Vec& p : {t.a, t.b, t.c}) {
            // The index is taken before the position is added, so it names the new vertex. Corners
            // are not shared, because each face has its own normal; the sphere's 300 vertices fit
            // easily in 16 bits.
            mesh.indices.push_back(static_cast<std::uint16_t>(mesh.positions.size()));
            mesh.positions.push_back({p.x, p.y, p.z});
            mesh.normals.push_back({n.x, n.y, n.z});
        }
    }
    return korvel::samples::GlbBytes(mesh, "make-farm-packages", true);
}

} // namespace

// The words "sphere", "cone", "pyramid" and "ground" in these paths also tell Flatten and Picture
// how to treat a part, so a renamed model can change the icons.
void AddShapes(Files& files) {
    files["Models/box.glb"] = Glb(Box(), Vec(0));
    files["Models/cylinder.glb"] = Glb(Frustum(10, 0.5f), Vec(0));
    files["Models/cone.glb"] = Glb(Frustum(9, 0), Vec(0, -0.2f, 0));
    files["Models/pyramid.glb"] = Glb(Frustum(4, 0), Vec(0, -0.2f, 0));
    files["Models/sphere.glb"] = Glb(Sphere(6, 10), Vec(0));
    files["Models/ground.glb"] = Glb(Ground(), Vec(0, -0.025f, 0));
}

std::string Material(Files& files, const std::string& name, Rgb colour, bool emissive, float alpha) {
    Json material = {{"shader", "Standard"},
                     {"colors", {{"_Color", {colour[0], colour[1], colour[2], alpha}}}},
                     {"floats", {{"_Glossiness", 0.15}, {"_Metallic", 0}}}};
    if (emissive) {
        // Emission is switched on but black, so the material adds no glow until something sets
        // this colour.
        material["colors"]["_EmissionColor"] = {0, 0, 0, 1};
        material["keywords"] = {"_EMISSION"};
    }
    if (alpha < 1) {
        material["renderQueue"] = 3000;
        material["keywords"] = {"_ALPHABLEND_ON"};
    }
    const std::string path = "Materials/" + name + ".mat";
    files[path] = material.dump(1);
    return path;
}

std::string Icon(Files& files, const std::string& name, Rgb outer, Rgb inner) {
    korvel::Image image;
    image.width = image.height = 96;
    image.pixels.resize(96 * 96 * 4);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            const float dx = x - 47.5f, dy = y - 47.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            std::uint8_t* pixel = &image.pixels[(static_cast<std::size_t>(y) * 96 + x) * 4];
            const Rgb& colour = r < 26 ? inner : outer;
            const float rim = r > 44 ? 0.7f : 1.0f;
            for (int c = 0; c < 3; ++c) {
                pixel[c] = static_cast<std::uint8_t>(std::clamp(colour[c] * rim, 0.0f, 1.0f) * 255);
            }
            // Opaque up to radius 46 and clear from 47, so the edge fades over one pixel: r 46.5
            // gives 127.
            pixel[3] = static_cast<std::uint8_t>(std::clamp(47.0f - r, 0.0f, 1.0f) * 255);
        }
    }
    const std::string path = "Icons/" + name + ".png";
    auto png = korvel::ImageCodec::EncodePng(image);
    // A failed encoding leaves an empty file under the path, and the name is returned all the
    // same.
    files[path] = png ? *png : std::string();
    return "Icons/" + name;
}

namespace {

/// A part as the picture draws it: its shape's outline in the front view, and its colour.
struct Flat {
    // The mesh path, from which Picture picks the outline.
    std::string shape;
    // The middle of the part and its full width and height; z serves for the drawing order.
    float x, y, z, width, height;
    Rgb colour;
};

// Positions add up on the way down the tree, but a parent's scale and any rotation are not
// applied, so parents should keep scale 1 and stay unturned for the picture to match.
void Flatten(const Json& object, Vec offset, const std::function<Rgb(const std::string&)>& colourOf,
             std::vector<Flat>& into) {
    const auto vec = [&](const char* key, Vec otherwise) {
        // Reading a missing key of a const Json is not allowed, so the key is looked for first.
        return object.contains(key) ? Vec(object[key][0].get<float>(), object[key][1].get<float>(),
                                          object[key][2].get<float>())
                                    : otherwise;
    };
    const Vec at = offset + vec("position", Vec(0));
    const Vec size = vec("scale", Vec(1));
    if (object.contains("components")) {
        std::string shape, material;
        for (const Json& component : object["components"]) {
            if (component.value("type", "") == "MeshFilter") {
                shape = component.value("Mesh", "");
            } else if (component.value("type", "") == "MeshRenderer" && !component["Materials"].empty()) {
                material = component["Materials"][0].get<std::string>();
            }
        }
        // Objects without a mesh draw nothing themselves, but their children are still visited
        // below.
        if (!shape.empty() && shape.find("ground") == std::string::npos) {
            into.push_back({shape, at.x, at.y, at.z, size.x, size.y, colourOf(material)});
        }
    }
    if (object.contains("children")) {
        for (const Json& child : object["children"]) {
            Flatten(child, at, colourOf, into);
        }
    }
}

} // namespace

std::string Picture(Files& files, const std::string& name, const std::vector<Json>& parts,
                    const std::function<Rgb(const std::string& material)>& colourOf) {
    std::vector<Flat> flats;
    for (const Json& part : parts) {
        Flatten(part, Vec(0), colourOf, flats);
    }
    // The first part replaces these extremes. With no parts they stay, nothing is drawn over the
    // sky, and the result is a plain disc.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const Flat& f : flats) {
        left = std::min(left, f.x - f.width / 2);
        right = std::max(right, f.x + f.width / 2);
        bottom = std::min(bottom, f.y - f.height / 2);
        top = std::max(top, f.y + f.height / 2);
    }
    // Back to front.
    std::stable_sort(flats.begin(), flats.end(), [](const Flat& a, const Flat& b) { return a.z < b.z; });
    const int side = 96;
    // The larger extent sets the scale for both axes, which keeps proportions, and a quarter is
    // added as margin: a thing 0.4 wide is seen in a window of 0.5.
    const float span = std::max(right - left, top - bottom) * 1.25f;
    const float cx = (left + right) / 2, cy = (bottom + top) / 2;
    korvel::Image image;
    image.width = image.height = side;
    image.pixels.resize(static_cast<std::size_t>(side) * side * 4);
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            std::uint8_t* pixel = &image.pixels[(static_cast<std::size_t>(py) * side + px) * 4];
            const float dx = px - 47.5f, dy = py - 47.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            Rgb colour = {0.62f, 0.8f, 0.93f};
            bool covered = false;
            // The picture's rows run from the top down; the world's y up.
            const float wx = cx + (px + 0.5f - side / 2.0f) / side * span;
            const float wy = cy - (py + 0.5f - side / 2.0f) / side * span;
            for (const Flat& f : flats) {
                // u and v run from -1 to 1 across the part, so the outline tests below do not
                // depend on its size.
                const float u = (wx - f.x) / (f.width / 2), v = (wy - f.y) / (f.height / 2);
                bool inside = false;
                if (f.shape.find("sphere") != std::string::npos) {
                    inside = u * u + v * v <= 1;
                } else if (f.shape.find("cone") != std::string::npos ||
                           f.shape.find("pyramid") != std::string::npos) {
                    // The half-width shrinks from 1 at the base (v -1) through 0.5 in the middle
                    // to 0 at the tip.
                    inside = v >= -1 && v <= 1 && std::abs(u) <= (1 - v) / 2;
                } else {
                    inside = std::abs(u) <= 1 && std::abs(v) <= 1;
                }
                // The search goes on after a hit, so the nearest part covering the pixel gives its
                // colour.
                if (inside) {
                    colour = f.colour;
                    covered = true;
                }
            }
            const float rim = r > 44 ? 0.8f : 1.0f;
            for (int c = 0; c < 3; ++c) {
                pixel[c] = static_cast<std::uint8_t>(std::clamp(colour[c] * rim, 0.0f, 1.0f) * 255);
            }
            // The sky behind the kind is faint, so that a tile tinted black for a kind not yet
            // found still shows its silhouette.
            const float opacity = covered ? 1.0f : 0.35f;
            pixel[3] = static_cast<std::uint8_t>(std::clamp(47.0f - r, 0.0f, 1.0f) * opacity * 255);
        }
    }
    auto png = korvel::ImageCodec::EncodePng(image);
    files["Icons/" + name + ".png"] = png ? *png : std::string();
    return "Icons/" + name;
}

std::string Sound(Files& files, const std::string& name, double seconds,
                  const std::function<float(double)>& wave) {
    // WavBytes calls `wave` once a frame with the time in seconds; one second makes 88244 bytes,
    // 44 of them header.
    files["Sounds/" + name + ".wav"] = korvel::samples::WavBytes(seconds, wave, 22050);
    return "Sounds/" + name + ".wav";
}

// Silence outside 0 to `length` lets callers shift t to play notes in turn. The phase is hz * t,
// so a caller that varies hz hears a double sweep: 1200 + 2400 * t passes 1800 at t 0.25 but
// sounds as 2400.
float Tone(double t, double length, double hz, double volume) {
    if (t < 0 || t > length) {
        return 0;
    }
    // Rises over 10 ms and falls over 30 ms, since a sudden start or stop would click.
    const double fade = std::min({1.0, t / 0.01, (length - t) / 0.03});
    return static_cast<float>(volume * fade * std::sin(2 * std::numbers::pi * hz * t));
}

Json Channel(const std::string& path, const std::string& target, const std::vector<Key>& keys) {
    // One flat list holds the values of all keys: four numbers a key for a rotation, three
    // otherwise.
    Json times = Json::array(), values = Json::array();
    for (const Key& key : keys) {
        times.push_back(key.time);
        if (target == "rotation") {
            // Euler degrees, applied about Z, then X, then Y, as a quaternion x, y, z, w.
            const glm::quat q = glm::angleAxis(glm::radians(key.value[1]), Vec(0, 1, 0)) *
                                glm::angleAxis(glm::radians(key.value[0]), Vec(1, 0, 0)) *
                                glm::angleAxis(glm::radians(key.value[2]), Vec(0, 0, 1));
            const float x = q.x, y = q.y, z = q.z, w = q.w;
            values.insert(values.end(), {x, y, z, w});
        } else {
            values.insert(values.end(), {key.value[0], key.value[1], key.value[2]});
        }
    }
    return {{"path", path},
            {"target", target},
            {"interpolation", "linear"},
            {"times", times},
            {"values", values}};
}

// `length` is not checked against the channels' last key, so the caller keeps the two in step.
std::string Clip(Files& files, const std::string& name, float length, bool loop, std::vector<Json> channels) {
    const Json clip = {
        {"name", name}, {"length", length}, {"loop", loop}, {"frameRate", 30}, {"channels", channels}};
    files["Clips/" + name + ".json"] = clip.dump();
    return "Clips/" + name;
}

// `states` must not be empty, as its first entry is read for the default state.
std::string Controller(Files& files, const std::string& name,
                       const std::vector<std::pair<std::string, std::string>>& states) {
    Json list = Json::array();
    for (const auto& [state, motion] : states) {
        Json entry = {{"name", state}};
        if (!motion.empty()) {
            entry["motion"] = motion;
        }
        list.push_back(entry);
    }
    const Json controller = {
        {"parameters", Json::array({{{"name", "Blend"}, {"type", "Float"}}})},
        {"layers", {{{"name", "Base Layer"}, {"defaultState", states.front().first}, {"states", list}}}}};
    files["Controllers/" + name + ".json"] = controller.dump();
    return "Controllers/" + name;
}

} // namespace farm_art
