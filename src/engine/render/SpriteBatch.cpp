/*
 * Collects triangles on the CPU and draws them through OpenGL, merging neighbours that share the
 * same state. Begin resets the batch and clears the stencil buffer; additions reach Append, which
 * extends the last run or opens a new one; Flush uploads the shared vertex and index arrays and
 * hands the runs to DrawRun. Runs are drawn in the order they were added, so blending follows that
 * order. Nested masks are kept as a count per pixel in the stencil buffer, which survives a flush
 * in the middle of a batch.
 */
#include "engine/render/SpriteBatch.h"

#include "base/Statics.h"
#include "engine/render/GpuState.h"
#include "engine/render/device/Gl.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Mesh.h"
#include "engine/render/resources/Shader.h"
#include "engine/render/resources/ShaderProgram.h"
#include "engine/render/resources/Texture.h"

#include <cstddef>

namespace korvel {
namespace {

// Holds one shared instance of each built-in material. DrawRun relies on this reference: it keeps
// only a raw pointer taken from the temporary that DefaultMaterial returns.
struct BatchMaterials {
    std::shared_ptr<Material> defaultMaterial;
    std::shared_ptr<Material> textMaterial;
};

} // namespace

// Created on first use, then shared: a property changed on the returned material shows in every
// batch that draws with it.
std::shared_ptr<Material> SpriteBatch::DefaultMaterial() {
    auto& materials = Static<BatchMaterials>();
    if (!materials.defaultMaterial) {
        materials.defaultMaterial = std::make_shared<Material>("UI/Default");
        materials.defaultMaterial->SetName("Default UI Material");
    }
    return materials.defaultMaterial;
}

std::shared_ptr<Material> SpriteBatch::TextMaterial() {
    auto& materials = Static<BatchMaterials>();
    if (!materials.textMaterial) {
        materials.textMaterial = std::make_shared<Material>("UI/Text");
        materials.textMaterial->SetName("Default UI Text Material");
    }
    return materials.textMaterial;
}

SpriteBatch::SpriteBatch() = default;

// Flush creates the three GL objects together, so a non-zero vertex array stands for all of them,
// and zero means nothing was ever flushed. Deleting them needs a current GL context.
SpriteBatch::~SpriteBatch() {
    if (vertexArray) {
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
    }
}

void SpriteBatch::Begin(const Matrix4& newViewProjection, Vector2Int newTargetSize, bool withDepthTest) {
    viewProjection = newViewProjection;
    targetSize = newTargetSize;
    depthTest = withDepthTest;
    begun = true;
    clip.reset();
    maskDepth = 0;
    markingMask = false;
    maskShapes.clear();
    drawCalls = 0;
    vertices.clear();
    indices.clear();
    runs.clear();
    // glClear obeys the scissor rectangle and the stencil write mask, so both are opened first.
    // Otherwise old counts outside a former clip would survive into this batch.
    glDisable(GL_SCISSOR_TEST);
    glStencilMask(0xff);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
}

void SpriteBatch::End() {
    // Must come before the tests are switched off: DrawRun sets scissor and stencil for its own
    // run and leaves them that way.
    Flush();
    begun = false;
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    gpu::ResetState();
}

// Marking wins over testing: while a nested mask is being marked, maskDepth is already above zero,
// yet its shapes must raise the count and draw no colour.
SpriteBatch::StencilMode SpriteBatch::CurrentMode() const {
    if (markingMask) {
        return StencilMode::Mark;
    }
    return maskDepth > 0 ? StencilMode::Test : StencilMode::None;
}

void SpriteBatch::Add(const UiVertex* newVertices, std::size_t vertexCount, const std::uint32_t* newIndices,
                      std::size_t indexCount, Texture* texture, Material* material) {
    // Keeps a copy of the geometry, because PopMask draws the same shapes again to undo the mask,
    // possibly after a flush has emptied the vertex arrays. Texture and material are not kept.
    if (markingMask && !maskShapes.empty()) {
        MaskShape shape;
        shape.vertices.assign(newVertices, newVertices + vertexCount);
        shape.indices.assign(newIndices, newIndices + indexCount);
        maskShapes.back().push_back(std::move(shape));
    }
    Append(newVertices, vertexCount, newIndices, indexCount, texture, material, CurrentMode(), maskDepth);
}

// Runs store texture and material as raw pointers, so both must stay alive until the next Flush.
void SpriteBatch::Append(const UiVertex* newVertices, std::size_t vertexCount,
                         const std::uint32_t* newIndices, std::size_t indexCount, Texture* texture,
                         Material* material, StencilMode stencil, int ref) {
    if (vertexCount == 0 || indexCount == 0) {
        return;
    }
    // Only the last run is compared, which preserves draw order: textures A, B, A give three runs,
    // not two.
    if (runs.empty() || runs.back().texture != texture || runs.back().material != material ||
        runs.back().clip != clip || runs.back().stencil != stencil || runs.back().stencilRef != ref) {
        Run run;
        run.texture = texture;
        run.material = material;
        run.clip = clip;
        run.stencil = stencil;
        run.stencilRef = ref;
        run.firstIndex = indices.size();
        runs.push_back(run);
    }
    // Incoming indices count from the caller's own first vertex. With 4 vertices already stored, a
    // quad's 0, 1, 2, 0, 2, 3 becomes 4, 5, 6, 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), newVertices, newVertices + vertexCount);
    for (std::size_t i = 0; i < indexCount; ++i) {
        indices.push_back(base + newIndices[i]);
    }
    runs.back().indexCount += indexCount;
}

void SpriteBatch::AddQuad(const UiVertex (&corners)[4], Texture* texture, Material* material) {
    static const std::uint32_t quad[] = {0, 1, 2, 0, 2, 3};
    Add(corners, 4, quad, 6, texture, material);
}

void SpriteBatch::AddRect(Rect rect, Color32 color, Texture* texture, Rect uv, Material* material, float z) {
    const UiVertex corners[4] = {
        {{rect.x, rect.y, z}, {uv.x, uv.y}, color},
        {{rect.x, rect.y + rect.height, z}, {uv.x, uv.y + uv.height}, color},
        {{rect.x + rect.width, rect.y + rect.height, z}, {uv.x + uv.width, uv.y + uv.height}, color},
        {{rect.x + rect.width, rect.y, z}, {uv.x + uv.width, uv.y}, color},
    };
    AddQuad(corners, texture, material);
}

void SpriteBatch::SetClipRect(std::optional<Rect> rect) {
    clip = rect;
}

// Opens a separate shape list, so that PopMask can undo this mask alone. maskDepth stays as it is
// until EndMask, because the shapes must be marked against the depth of the masks around them.
void SpriteBatch::BeginMask() {
    markingMask = true;
    maskShapes.emplace_back();
}

void SpriteBatch::EndMask() {
    if (!markingMask) {
        return;
    }
    markingMask = false;
    // Later draws test for the raised depth. A mask closed without shapes raises it too, so
    // nothing shows until PopMask, as no pixel holds the new count.
    ++maskDepth;
}

void SpriteBatch::PopMask() {
    if (maskDepth == 0 || maskShapes.empty()) {
        return;
    }
    // Unmark the innermost mask's shapes, where they marked it.
    for (const MaskShape& shape : maskShapes.back()) {
        // Needs the mask's own depth, so maskDepth drops only after the loop. At depth 2, pixels
        // holding 2 go back to 1; an overlapping second shape finds 1 there and leaves it alone.
        // The clip now in force limits these runs too.
        Append(shape.vertices.data(), shape.vertices.size(), shape.indices.data(), shape.indices.size(),
               nullptr, nullptr, StencilMode::Unmark, maskDepth);
    }
    maskShapes.pop_back();
    --maskDepth;
}

void SpriteBatch::Flush() {
    if (runs.empty()) {
        return;
    }
    // Deferred to the first flush with something to draw, so constructing a batch makes no GL
    // calls.
    if (!vertexArray) {
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        // The vertex array records this binding, so it has to be bound first.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
        glEnableVertexAttribArray(AttributePosition);
        glVertexAttribPointer(AttributePosition, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(UiVertex, position)));
        glEnableVertexAttribArray(AttributeUV);
        glVertexAttribPointer(AttributeUV, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
        glEnableVertexAttribArray(AttributeColor);
        // Normalised: a byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(AttributeColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(UiVertex, color)));
        glDisableVertexAttribArray(AttributeNormal);
        glDisableVertexAttribArray(AttributeTangent);
        glDisableVertexAttribArray(AttributeUV2);
    }
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
    // With the normal array disabled, the shader reads this constant for each vertex. It is
    // context state, not part of the vertex array, so it is set at each flush.
    glVertexAttrib4f(AttributeNormal, 0, 0, -1, 0);
    for (const Run& run : runs) {
        DrawRun(run);
    }
    vertices.clear();
    indices.clear();
    runs.clear();
}

void SpriteBatch::DrawRun(const Run& run) {
    Material* material = run.material ? run.material : DefaultMaterial().get();
    RenderState state;
    ShaderProgram* program = material->GetShader()->Program(0, *material, state);
    // Without a program the run is dropped and not counted as a draw call.
    if (!program) {
        return;
    }
    state.cull = CullMode::Off;
    state.zWrite = false;
    state.zTest = depthTest ? CompareFunction::LessEqual : CompareFunction::Always;
    if (!state.blend) {
        state.blend = true;
        state.source = BlendFactor::SrcAlpha;
        state.destination = BlendFactor::OneMinusSrcAlpha;
    }
    // Mask shapes change only the stencil; depth writes are already off.
    if (run.stencil == StencilMode::Mark || run.stencil == StencilMode::Unmark) {
        state.colorWrite = false;
    }
    gpu::ApplyState(state, false);
    if (run.clip) {
        glEnable(GL_SCISSOR_TEST);
        // The casts drop fractions, so x 10.7 becomes 10. Negative sizes are raised to zero
        // because glScissor rejects them with an error.
        glScissor(static_cast<GLint>(run.clip->x), static_cast<GLint>(run.clip->y),
                  static_cast<GLsizei>(std::max(0.0f, run.clip->width)),
                  static_cast<GLsizei>(std::max(0.0f, run.clip->height)));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    switch (run.stencil) {
    case StencilMode::None:
        glDisable(GL_STENCIL_TEST);
        break;
    case StencilMode::Test:
        glEnable(GL_STENCIL_TEST);
        // Equality is enough: a nested mask marks only where its parent's count is met, so a pixel
        // holding 2 lies inside both masks.
        glStencilFunc(GL_EQUAL, run.stencilRef, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        break;
    case StencilMode::Mark:
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, run.stencilRef, 0xff);
        // For the outermost mask the reference is 0, and a covered pixel goes from 0 to 1. A
        // second shape overlapping it finds 1, fails the test and does not count it twice. Pixels
        // that fail the depth test stay unmarked.
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        break;
    case StencilMode::Unmark:
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, run.stencilRef, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
        break;
    }
    glUseProgram(program->Id());
    FrameUniforms uniforms;
    uniforms.viewProjection = viewProjection;
    uniforms.screen = {static_cast<float>(targetSize.x), static_cast<float>(targetSize.y),
                       1.0f / std::max(1, targetSize.x), 1.0f / std::max(1, targetSize.y)};
    gpu::SetFrameUniforms(*program, uniforms);
    gpu::SetObjectUniforms(*program, Matrix4(1));
    material->BindProperties(*program);
    // Must follow BindProperties, so that the run's texture replaces the one the material bound to
    // that unit.
    if (run.texture) {
        for (const auto& uniform : program->PropertyUniforms()) {
            if (uniform.textureUnit >= 0 && uniform.name == "_MainTex") {
                run.texture->Bind(uniform.textureUnit);
            }
        }
    }
    glBindVertexArray(vertexArray);
    // The last argument is a byte offset into the bound index buffer: firstIndex 6 gives 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(run.firstIndex * sizeof(std::uint32_t)));
    ++drawCalls;
}

} // namespace korvel
