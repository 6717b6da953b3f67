#pragma once

// Building blocks of the packages' object templates.

#include "Art.h"

#include <string>
#include <vector>

namespace farm_art {

using Vec3 = std::array<float, 3>;

/// An object with a pose, components and children.
Json Object(const std::string& name, Vec3 position = {0, 0, 0}, Vec3 scale = {1, 1, 1},
            Vec3 rotation = {0, 0, 0}, std::vector<Json> components = {}, std::vector<Json> children = {});
/// A coloured shape: "box", "cylinder", "cone", "pyramid", "sphere" or "ground".
Json Part(const std::string& name, const std::string& shape, const std::string& material, Vec3 position,
          Vec3 scale, Vec3 rotation = {0, 0, 0});

/// A screen-space rectangle anchored at `anchor` (0..1 both ways) of its parent.
Json Rect(std::array<float, 2> anchor, std::array<float, 2> position, std::array<float, 2> size);
/// A rectangle stretched over its parent.
Json Stretch();
Json Image(const std::string& sprite, std::array<float, 4> colour, bool raycast = true);
Json Text(const std::string& text, int size, std::array<float, 4> colour,
          const std::string& alignment = "MiddleCenter");
/// A button with a picture and a caption.
Json ButtonObject(const std::string& name, const std::string& caption, std::array<float, 2> anchor,
                  std::array<float, 2> position, std::array<float, 2> size, std::array<float, 4> colour,
                  std::vector<Json> extra = {});
/// The object, starting inactive.
Json Inactive(Json object);
/// A farm button with its action.
Json FarmButton(const std::string& action);

} // namespace farm_art
