#pragma once

#include "base/Maths.h"
#include "contracts/AbstractKorvelBehaviour.h"

namespace Korvel::Behaviours {

/// Keeps the content turned towards the camera, closing a tenth of the remaining turn each
/// frame, with fixed extra angles; with `LockUpAxis` it turns only about its parent's vertical.
class CameraFacing final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<CameraFacing>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("XOffset", &CameraFacing::XOffset).Range(-360, 360);
        properties.Argument("YOffset", &CameraFacing::YOffset).Range(-360, 360);
        properties.Argument("ZOffset", &CameraFacing::ZOffset).Range(-360, 360);
        properties.Argument("LockUpAxis", &CameraFacing::LockUpAxis);
    }

    /// The part of the remaining turn covered each frame.
    static constexpr float Smoothing = 0.1f;

    void Init() override { inited = true; }

    float XOffset = 0;
    float YOffset = 0;
    float ZOffset = 0;
    bool LockUpAxis = false;

    /// The rotation `object` turns towards, facing a camera at `cameraPosition`.
    static korvel::Quaternion Facing(const korvel::Transform& object, korvel::Vector3 cameraPosition,
                                     bool lockUpAxis, korvel::Vector3 offsets);

private:
    void OnLateUpdate(float deltaTime) override;
    void OnDestroy() override { Done(); }

    bool inited = false;
};

} // namespace Korvel::Behaviours
