#pragma once

// The penalty game's meshes, sounds and pictures, made from arithmetic.

#include <string>

namespace soccer {

/// A binary glTF of a unit cube, centred on the origin.
std::string CubeGlb();
/// A binary glTF of a sphere of diameter 1.
std::string SphereGlb();

/// A mono 16-bit WAV of one of the game's sounds: "kick", "goal", "miss", "crossbar", "gameover",
/// "reset", "bounce", "start", "item".
std::string SoundWav(const std::string& name);

/// A PNG picture: "ball" (a miss left), "ball-spent", "burst", "cap", "crown", "scarf".
std::string PicturePng(const std::string& name);

} // namespace soccer
