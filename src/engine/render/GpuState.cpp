/*
 * Turns the engine's render state and uniform values into OpenGL calls. ApplyState sets culling,
 * depth, blending, colour mask and depth offset as a whole, so a pass does not inherit these from
 * the one before it. ResetState goes through ApplyState with default values and also clears
 * scissor and stencil tests. The uniform setters write to the program in use, so glUseProgram must
 * come before them.
 */
#include "engine/render/GpuState.h"

#include "engine/render/device/Gl.h"
#include "engine/render/resources/Shader.h"
#include "engine/render/resources/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

namespace korvel::gpu {
namespace {

GLenum Factor(BlendFactor factor) {
    switch (factor) {
    case BlendFactor::Zero:
        return GL_ZERO;
    case BlendFactor::One:
        return GL_ONE;
    case BlendFactor::DstColor:
        return GL_DST_COLOR;
    case BlendFactor::SrcColor:
        return GL_SRC_COLOR;
    case BlendFactor::OneMinusDstColor:
        return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlpha:
        return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcColor:
        return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstAlpha:
        return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcAlphaSaturate:
        return GL_SRC_ALPHA_SATURATE;
    case BlendFactor::OneMinusSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return GL_ONE;
}

GLenum Compare(CompareFunction function) {
    switch (function) {
    case CompareFunction::Never:
        return GL_NEVER;
    case CompareFunction::Less:
        return GL_LESS;
    case CompareFunction::Equal:
        return GL_EQUAL;
    case CompareFunction::LessEqual:
        return GL_LEQUAL;
    case CompareFunction::Greater:
        return GL_GREATER;
    case CompareFunction::NotEqual:
        return GL_NOTEQUAL;
    case CompareFunction::GreaterEqual:
        return GL_GEQUAL;
    case CompareFunction::Always:
        return GL_ALWAYS;
    }
    return GL_LEQUAL;
}

// Location gives a negative number for a uniform the program does not have, and the overloads skip
// it, so callers can offer the full set to any program. The matrix is passed untransposed because
// glm stores columns first, as GL expects.
void Set(const ShaderProgram& program, BuiltinUniform which, const Matrix4& value) {
    if (int at = program.Location(which); at >= 0) {
        glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(value));
    }
}
void Set(const ShaderProgram& program, BuiltinUniform which, const Vector3& value) {
    if (int at = program.Location(which); at >= 0) {
        glUniform3f(at, value.x, value.y, value.z);
    }
}
void Set(const ShaderProgram& program, BuiltinUniform which, const Vector4& value) {
    if (int at = program.Location(which); at >= 0) {
        glUniform4f(at, value.x, value.y, value.z, value.w);
    }
}
void Set(const ShaderProgram& program, BuiltinUniform which, float value) {
    if (int at = program.Location(which); at >= 0) {
        glUniform1f(at, value);
    }
}

} // namespace

void ApplyState(const RenderState& state, bool mirrored) {
    if (state.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(state.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    // Front faces wind clockwise; a mirroring transform turns them.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    glDepthMask(state.zWrite ? GL_TRUE : GL_FALSE);
    // GL writes depth only while the depth test is enabled. A pass that tests Always but writes
    // depth must therefore keep the test on with GL_ALWAYS; it is turned off only when nothing is
    // written either.
    if (state.zTest == CompareFunction::Always && !state.zWrite) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(Compare(state.zTest));
    }
    if (state.blend) {
        glEnable(GL_BLEND);
        // Colour uses the pass's factors, but alpha adds up as coverage whatever they are: a
        // source alpha of 0.5 over a stored 0.5 gives 0.5 + 0.5 * (1 - 0.5) = 0.75.
        glBlendFuncSeparate(Factor(state.source), Factor(state.destination), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    const GLboolean write = state.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(write, write, write, write);
    if (state.depthOffset != 0) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // One value serves as both the slope factor and the constant units; a negative one pulls
        // the surface towards the viewer.
        glPolygonOffset(state.depthOffset, state.depthOffset);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

void ResetState() {
    RenderState defaults;
    ApplyState(defaults, false);
    // ApplyState leaves these two tests alone, so they have to be turned off separately here.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
}

void SetFrameUniforms(const ShaderProgram& program, const FrameUniforms& uniforms) {
    Set(program, BuiltinUniform::MatrixV, uniforms.view);
    Set(program, BuiltinUniform::MatrixP, uniforms.projection);
    Set(program, BuiltinUniform::MatrixVP, uniforms.viewProjection);
    Set(program, BuiltinUniform::CameraPosition, uniforms.cameraPosition);
    Set(program, BuiltinUniform::LightDirection, uniforms.lightDirection);
    Set(program, BuiltinUniform::LightColor, uniforms.lightColor);
    Set(program, BuiltinUniform::AmbientColor, uniforms.ambientColor);
    Set(program, BuiltinUniform::ReflectionIntensity, uniforms.reflectionIntensity);
    Set(program, BuiltinUniform::ShadowMatrix, uniforms.shadowMatrix);
    Set(program, BuiltinUniform::ShadowStrength, uniforms.shadowStrength);
    // The flag travels as a float, 1 or 0.
    Set(program, BuiltinUniform::ShadowsOn, uniforms.shadowsOn ? 1.0f : 0.0f);
    Set(program, BuiltinUniform::Time, uniforms.time);
    Set(program, BuiltinUniform::ScreenParams, uniforms.screen);
}

void SetObjectUniforms(const ShaderProgram& program, const Matrix4& objectToWorld) {
    Set(program, BuiltinUniform::ObjectToWorld, objectToWorld);
    // The inverse is costly and computed per draw, so it is skipped for programs that do not read
    // it.
    if (program.Location(BuiltinUniform::WorldToObject) >= 0) {
        Set(program, BuiltinUniform::WorldToObject, glm::inverse(objectToWorld));
    }
}

} // namespace korvel::gpu
