#pragma once

#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

namespace Korvel {

/// Spins its object about its own axes; templates and scene packages carry it.
class SimpleRotator final : public korvel::Component {
public:
    static void Describe(korvel::Properties<SimpleRotator>& properties) {
        properties.Field("RotationVelocity", &SimpleRotator::RotationVelocity);
    }

    /// Degrees a second about the local axes.
    korvel::Vector3 RotationVelocity{0};

    void Pause() { isStopped = true; }
    void Resume() { isStopped = false; }

private:
    void OnUpdate(float deltaTime) override {
        if (!isStopped) {
            transform().Rotate(RotationVelocity * deltaTime);
        }
    }

    bool isStopped = false;
};

} // namespace Korvel
