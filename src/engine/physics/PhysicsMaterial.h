#pragma once

#include "base/Result.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Resources.h"

#include <memory>
#include <string_view>

namespace korvel {

template <class T>
class Properties;

/// How the values of two touching colliders combine; when they differ, the first in the order
/// Maximum, Multiply, Minimum, Average wins.
KORVEL_ENUM(PhysicsCombine, Average = 0, Minimum = 1, Multiply = 2, Maximum = 3)

/// Surface of a collider: friction and bounce. Shared between colliders; changes take effect at the
/// next contact. A collider without one uses the defaults below.
class PhysicsMaterial : public Asset {
public:
    static void Describe(Properties<PhysicsMaterial>& properties);

    /// Friction while sliding, 0 (ice) to 1 and above.
    float DynamicFriction = 0.6f;
    /// Friction at rest; the solver uses the larger of the two as long as a contact does not slide.
    float StaticFriction = 0.6f;
    /// 0 (no bounce) to 1 (keeps all its speed).
    float Bounciness = 0;
    PhysicsCombine FrictionCombine = PhysicsCombine::Average;
    PhysicsCombine BounceCombine = PhysicsCombine::Average;

    /// A material from JSON ({"Bounciness": 0.8, "DynamicFriction": 0.3, ...}); failures name `source`.
    static Result<std::shared_ptr<PhysicsMaterial>> FromJson(std::string_view text, std::string_view source);
};

/// The value of a pair under the combine mode that wins for it.
float CombinePhysicsValues(float a, PhysicsCombine modeA, float b, PhysicsCombine modeB);

} // namespace korvel
