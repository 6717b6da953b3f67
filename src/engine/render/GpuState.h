#pragma once

// GL state and built-in uniforms shared by the renderer's passes. Internal to the renderer.

#include "base/Maths.h"

namespace korvel {

class ShaderProgram;
struct RenderState;

/// The built-in uniforms of one view.
struct FrameUniforms {
    Matrix4 view{1};
    Matrix4 projection{1};
    Matrix4 viewProjection{1};
    Vector3 cameraPosition{0};
    /// Towards the light, unit length.
    Vector3 lightDirection{0, 1, 0};
    /// Linear, times intensity; zero without a light.
    Vector3 lightColor{0};
    Vector3 ambientColor{0};
    float reflectionIntensity = 1;
    Matrix4 shadowMatrix{1};
    float shadowStrength = 0;
    bool shadowsOn = false;
    Vector4 time{0};
    /// Width, height, 1/width, 1/height of the target.
    Vector4 screen{1, 1, 1, 1};
};

namespace gpu {

/// Applies a pass's state; `mirrored` (a negative-determinant transform) swaps the front faces.
void ApplyState(const RenderState& state, bool mirrored);
/// The state passes start from: depth test and writes on, back faces culled, no blending.
void ResetState();
void SetFrameUniforms(const ShaderProgram& program, const FrameUniforms& uniforms);
void SetObjectUniforms(const ShaderProgram& program, const Matrix4& objectToWorld);

} // namespace gpu
} // namespace korvel
