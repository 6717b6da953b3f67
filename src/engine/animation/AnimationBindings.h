#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

class Component;
class GameObject;

/// How property channels reach the floats they animate.
namespace AnimationBindings {

struct FloatBinding {
    std::function<float()> get;
    std::function<void(float)> set;
};

/// Answers for the components of one registered type: a binding of `property`, or nothing. The
/// binding may keep `component` (animators check that it lives before each use).
using Binder = std::function<std::optional<FloatBinding>(Component& component, std::string_view property)>;

/// Adds a binder for components registered as `componentType` (the renderer binds its materials'
/// colours and floats, "material._Color.r"); it is asked before the property table. Per engine.
void AddBinder(std::string componentType, Binder binder);

/// The binding of `property` on the first component of `object` registered as `componentType`: a
/// binder's, else a float property of the component's table, or one component of a vector or colour
/// property ("Offset.y", "Tint.a").
std::optional<FloatBinding> Bind(GameObject& object, std::string_view componentType,
                                 std::string_view property, Component** found = nullptr);

} // namespace AnimationBindings
} // namespace korvel
