#pragma once

// The farm packages' art, made from arithmetic: low-poly shapes as glTF models, flat-coloured
// materials, round tile icons, synthesised sounds, and animation clips and controllers.

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace farm_art {

using Json = nlohmann::json;
using Rgb = std::array<float, 3>;

/// The package's files by path.
using Files = std::map<std::string, std::string>;

/// Writes the shapes every template builds from into `files`: Models/box.glb (a unit cube),
/// cylinder, cone, pyramid, sphere and ground (10 x 10, top at 0).
void AddShapes(Files& files);
/// A flat-coloured material "Materials/NAME.mat"; returns its path. `emissive` adds the emission
/// keyword (lamps).
std::string Material(Files& files, const std::string& name, Rgb colour, bool emissive = false,
                     float alpha = 1);
/// A round icon of two colours, "Icons/NAME.png"; returns its path.
std::string Icon(Files& files, const std::string& name, Rgb outer, Rgb inner);
/// A picture of a thing built of parts (see Templates.h's Part), seen from the front on a light
/// disc, "Icons/NAME.png"; returns its path. `colourOf` gives a material path's colour.
std::string Picture(Files& files, const std::string& name, const std::vector<Json>& parts,
                    const std::function<Rgb(const std::string& material)>& colourOf);
/// A sound, "Sounds/NAME.wav"; returns its path.
std::string Sound(Files& files, const std::string& name, double seconds,
                  const std::function<float(double)>& wave);

/// A clip that moves one object's scale, rotation (Euler degrees) or position through keys.
struct Key {
    float time;
    std::array<float, 3> value;
};
Json Channel(const std::string& path, const std::string& target, const std::vector<Key>& keys);
/// "Clips/NAME.json"; returns its reference.
std::string Clip(Files& files, const std::string& name, float length, bool loop, std::vector<Json> channels);
/// A controller of plain states, the first the default: {state name: clip reference or ""}.
std::string Controller(Files& files, const std::string& name,
                       const std::vector<std::pair<std::string, std::string>>& states);

/// A sine tone with a short fade at both ends.
float Tone(double t, double length, double hz, double volume = 0.3);

} // namespace farm_art
