/*
 * Describes the fields of a surface material, reads one from JSON, and combines the values of two
 * touching surfaces.
 */
#include "engine/physics/PhysicsMaterial.h"

#include "engine/scene/Properties.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace korvel {

void PhysicsMaterial::Describe(Properties<PhysicsMaterial>& properties) {
    properties.Field("DynamicFriction", &PhysicsMaterial::DynamicFriction).Range(0, 1e6);
    properties.Field("StaticFriction", &PhysicsMaterial::StaticFriction).Range(0, 1e6);
    properties.Field("Bounciness", &PhysicsMaterial::Bounciness).Range(0, 1);
    properties.Field("FrictionCombine", &PhysicsMaterial::FrictionCombine);
    properties.Field("BounceCombine", &PhysicsMaterial::BounceCombine);
}

Result<std::shared_ptr<PhysicsMaterial>> PhysicsMaterial::FromJson(std::string_view text,
                                                                   std::string_view source) {
    auto json = ParseJson(text, source);
    if (!json) {
        return Failure{json.Error()};
    }
    auto material = std::make_shared<PhysicsMaterial>();
    if (Status read = RecordTable<PhysicsMaterial>().ReadJson(material.get(), *json, ReferenceContext());
        !read) {
        // A field error gets the source put in front here; ParseJson was given the source itself,
        // so its error is passed on as it is.
        return Failure{fmt::format("{}: {}", source, read.Error())};
    }
    return material;
}

float CombinePhysicsValues(float a, PhysicsCombine modeA, float b, PhysicsCombine modeB) {
    // The enum's numbers rise from Average to Maximum, so the larger one wins: 0.4 under Average
    // against 0.8 under Minimum gives 0.4, while two Averages give 0.6. Renumbering the enum would
    // change the winner.
    switch (std::max(modeA, modeB)) {
    case PhysicsCombine::Maximum:
        return std::max(a, b);
    case PhysicsCombine::Multiply:
        return a * b;
    case PhysicsCombine::Minimum:
        return std::min(a, b);
    case PhysicsCombine::Average:
        break;
    }
    return (a + b) * 0.5f;
}

} // namespace korvel
