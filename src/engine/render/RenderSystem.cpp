/*
 * Draws a frame: the shadow map first, then each camera into its texture or the shared screen
 * texture, then effects and overlay, and last the picture's way to the display. For each view the
 * scene's renderers are gathered into DrawItems, which DrawItems then issues with as few program
 * and material changes as the order allows. Lighting is worked out once in Draw, completed by
 * DrawShadowMap and copied by each camera, so the shadow map must come before the cameras. The
 * calls need the surface's GL context to be current.
 */
#include "engine/render/RenderSystem.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "engine/render/GpuState.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/device/Gl.h"
#include "engine/render/device/RenderSurface.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Mesh.h"
#include "engine/render/resources/RenderTexture.h"
#include "engine/render/resources/Shader.h"
#include "engine/render/resources/ShaderProgram.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/Image.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace korvel {
namespace {

struct CurrentRenderer {
    RenderSystem* system = nullptr;
};

// Holds either a mesh draw or, when custom is 0 or more, an index to a callback with mesh and
// material left null. The pointers are borrowed; CollectScene rebuilds the list for each view and
// it is read straight afterwards.
struct DrawItem {
    Mesh* mesh = nullptr;
    int subMesh = 0;
    /// The mesh's level of detail.
    int level = 0;
    Material* material = nullptr;
    Matrix4 world{1};
    float distance = 0;
    int queue = 0;
    int order = 0;
    bool mirrored = false;
    /// Index into the custom draws, or -1.
    int custom = -1;
};

/// One draw into the shadow map, by everything it depends on.
struct CasterDraw {
    const Mesh* mesh = nullptr;
    std::uint64_t meshVersion = 0;
    int subMesh = 0;
    int level = 0;
    const Material* material = nullptr;
    std::uint64_t materialVersion = 0;
    Matrix4 world{1};

    // Compares each field, matrices exactly. Anything new that changes what a caster draws needs a
    // field here, or an outdated map would be kept.
    bool operator==(const CasterDraw&) const = default;
};

/// What the shadow map holds. While none of it changes the map is kept, not drawn again.
struct ShadowContents {
    /// A texture made again may have the old one's name, never its size.
    unsigned texture = 0;
    int size = 0;
    Matrix4 lightViewProjection{0};
    std::vector<CasterDraw> draws;

    bool operator==(const ShadowContents&) const = default;
};

/// How far, in pixels of the view, a level of detail may stray from the full mesh.
constexpr float DetailPixels = 1.0f;

/// Pixels (or shadow-map texels) a world unit covers at the nearest point of a sphere.
float PixelsPerUnit(const CameraView& view, const Vector3& center, float radius) {
    // For a perspective view this is the pixels per unit at depth 1. With a 90 degree field of
    // view [1][1] is 1, so a target 1080 high gives 540.
    const float perUnitAtOne = view.projection[1][1] * static_cast<float>(view.targetSize.y) * 0.5f;
    // This element feeds depth into w; it is zero when the projection does not shrink things with
    // distance.
    if (view.projection[2][3] == 0) {
        return perUnitAtOne; // orthographic
    }
    // Measured to the near side of the sphere: a centre 11 ahead with radius 1 gives depth 10, so
    // 540 becomes 54. A viewer inside or past the sphere gets a negative depth, which the lower
    // bound turns into a very high density and so the finest detail.
    const float depth = glm::dot(center - view.position, view.forward) - radius;
    return perUnitAtOne / std::max(depth, 1e-3f);
}

/// The coarsest level of `mesh` at `objectToWorld` that strays by about a pixel at most.
int LevelOfDetail(const CameraView& view, const Mesh& mesh, const Matrix4& objectToWorld) {
    if (mesh.LevelCount() == 1) {
        return 0;
    }
    // The longest axis counts, so a stretched mesh is judged by the direction in which its errors
    // grow most. A scale of zero would divide by zero below and returns the full mesh.
    const float scale =
        std::max({glm::length(Vector3(objectToWorld[0])), glm::length(Vector3(objectToWorld[1])),
                  glm::length(Vector3(objectToWorld[2]))});
    if (scale <= 0) {
        return 0;
    }
    const Vector3 center = MultiplyPoint(objectToWorld, mesh.GetBounds().center);
    const float radius = glm::length(mesh.GetBounds().extents) * scale;
    float density = PixelsPerUnit(view, center, radius);
    if (view.shownIn) {
        // A shadow is seen no sharper than the coarser of the map's texels and the camera's pixels.
        density = std::min(density, PixelsPerUnit(*view.shownIn, center, radius));
    }
    // Turns the pixel allowance into the mesh's own units: at 54 pixels a unit and a scale of 2,
    // the level may stray by 1 / 108, about 0.009.
    return mesh.LevelWithin(DetailPixels / (density * scale));
}

/// The six planes of a view-projection, pointing inwards.
struct Frustum {
    Vector4 planes[6];

    // A point is in view when its clip x, y and z lie between -w and w. Each bound becomes a plane
    // by adding a row to the w row or subtracting it, for example w + x >= 0. The planes are not
    // normalised, which is enough for the sign test in Intersects.
    explicit Frustum(const Matrix4& m) {
        // glm indexes columns first, so a row has to be picked from all four columns.
        auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        planes[0] = row(3) + row(0);
        planes[1] = row(3) - row(0);
        planes[2] = row(3) + row(1);
        planes[3] = row(3) - row(1);
        planes[4] = row(3) + row(2);
        planes[5] = row(3) - row(2);
    }

    bool Intersects(const Bounds& box) const {
        for (const Vector4& plane : planes) {
            const Vector3 normal(plane);
            // How far the box extends along the plane's normal. If even its innermost corner is
            // outside, the whole box is. A box that passes all six planes may still lie outside
            // near a frustum corner; that costs a draw but loses nothing visible.
            const float reach = glm::dot(glm::abs(normal), box.extents);
            if (glm::dot(normal, box.center) + plane.w + reach < 0) {
                return false;
            }
        }
        return true;
    }
};

// Receives what renderers submit during Collect and appends it to the caller's lists. It holds
// references to them and to the view, so it must not outlive any of these.
class Collector final : public DrawCollector {
public:
    Collector(const CameraView& view, std::vector<DrawItem>& items,
              std::vector<std::function<void(SpriteBatch&)>>& customs)
        : view(view), items(items), customs(customs) {}

    const CameraView& View() const override { return view; }

    void Add(Mesh& mesh, int subMesh, Material& material, const Matrix4& objectToWorld,
             const Renderer& owner) override {
        const int queue = material.RenderQueue();
        // Only opaque materials reach the shadow map: queues past GeometryLast hold blended
        // surfaces.
        if (view.shadowPass && (!owner.CastShadows || !material.GetShader()->CastsShadows() ||
                                queue > RenderQueue::GeometryLast)) {
            return;
        }
        if (!material.GetShader()->IsSupported()) {
            return;
        }
        DrawItem item;
        item.mesh = &mesh;
        item.subMesh = subMesh;
        item.level = LevelOfDetail(view, mesh, objectToWorld);
        item.material = &material;
        item.world = objectToWorld;
        item.queue = queue;
        item.order = owner.SortingOrder;
        // A scale of (-1, 1, 1) gives a negative determinant and turns the triangles' winding. Two
        // mirrored axes cancel out, as they amount to a half turn.
        item.mirrored = glm::determinant(Matrix3Of(objectToWorld)) < 0;
        const Vector3 center = MultiplyPoint(objectToWorld, mesh.GetBounds().center);
        // Depth along the view direction to the centre of the mesh's bounds, not the straight-line
        // distance.
        item.distance = glm::dot(center - view.position, view.forward);
        items.push_back(item);
    }

    void AddCustom(int queue, float distance, std::function<void(SpriteBatch&)> draw) override {
        // KeepShadowMap relies on this: it reads the mesh and material of each item, and both are
        // null for a custom draw.
        if (view.shadowPass) {
            return;
        }
        DrawItem item;
        item.queue = queue;
        item.distance = distance;
        // Taken before the push, so it is the index the callback is about to get.
        item.custom = static_cast<int>(customs.size());
        customs.push_back(std::move(draw));
        items.push_back(item);
    }

private:
    static glm::mat3 Matrix3Of(const Matrix4& m) { return glm::mat3(m); }

    const CameraView& view;
    std::vector<DrawItem>& items;
    std::vector<std::function<void(SpriteBatch&)>>& customs;
};

CameraView ViewOf(const Camera& camera) {
    CameraView view;
    view.camera = &camera;
    const Transform& transform = camera.transform();
    view.position = transform.Position();
    view.forward = transform.Forward();
    view.up = transform.Up();
    view.right = transform.Right();
    view.view = camera.WorldToCameraMatrix();
    view.projection = camera.ProjectionMatrix();
    // The view matrix is applied to a point first, then the projection.
    view.viewProjection = view.projection * view.view;
    view.targetSize = camera.TargetSize();
    return view;
}

} // namespace

struct RenderSystem::Internals {
    SpriteBatch overlay;
    SpriteBatch worldBatch;
    std::shared_ptr<Material> presentMaterial;
    std::shared_ptr<Material> skyMaterial;
    std::shared_ptr<Shader> casterShader;
    // Bound for draws without vertex buffers, since core GL refuses to draw with no vertex array
    // bound.
    unsigned emptyVertexArray = 0;
    /// The end of the frame drawn last, without a display to pace the frames (headless).
    GLsync lastFrame = nullptr;
    unsigned shadowTexture = 0;
    unsigned shadowFramebuffer = 0;
    int shadowSize = 0;
    // A one-texel depth texture that fills the shadow unit when there is no map to show.
    unsigned dummyShadowTexture = 0;
    ShadowContents shadowContents;
    FrameUniforms lighting;
    std::vector<DrawItem> items;
    std::vector<std::function<void(SpriteBatch&)>> customs;

    // Needs the GL context to be current. The fence in lastFrame is not deleted here but in the
    // RenderSystem destructor.
    ~Internals() {
        if (emptyVertexArray) {
            glDeleteVertexArrays(1, &emptyVertexArray);
        }
        if (shadowFramebuffer) {
            glDeleteFramebuffers(1, &shadowFramebuffer);
        }
        const unsigned textures[] = {shadowTexture, dummyShadowTexture};
        for (unsigned texture : textures) {
            if (texture) {
                glDeleteTextures(1, &texture);
            }
        }
    }

    static unsigned MakeDepthTexture(int size) {
        unsigned texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // This storage is immutable: a new size needs a new texture, which is why EnsureShadowMap
        // deletes and remakes it.
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, size, size);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Sampling returns the result of comparing a reference depth with the stored one, not the
        // depth itself. GL_LEQUAL counts a point as lit when it is no farther than the stored
        // caster.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        return texture;
    }

    // When it makes a new map it leaves the shadow framebuffer bound, but not when the old one
    // fits, so callers bind what they need themselves.
    void EnsureShadowMap(int size) {
        if (shadowTexture && shadowSize == size) {
            return;
        }
        if (shadowTexture) {
            glDeleteTextures(1, &shadowTexture);
        }
        if (!shadowFramebuffer) {
            glGenFramebuffers(1, &shadowFramebuffer);
        }
        shadowTexture = MakeDepthTexture(size);
        shadowSize = size;
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        // There is no colour attachment, so drawing to and reading from colour are turned off for
        // this framebuffer.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("the shadow map's framebuffer is incomplete");
        }
    }

    void BindShadowMap(bool on) {
        if (!dummyShadowTexture) {
            dummyShadowTexture = MakeDepthTexture(1);
        }
        glActiveTexture(GL_TEXTURE0 + ShadowMapUnit);
        // The shader's shadow sampler expects a depth texture with comparison on, even if the
        // shadows-on uniform is 0, so the unit is not left empty.
        glBindTexture(GL_TEXTURE_2D, on && shadowTexture ? shadowTexture : dummyShadowTexture);
    }

    /// Collects what `view` sees of the scene into `items`.
    int CollectScene(const CameraView& view, int cullingMask, const Frustum* frustum) {
        items.clear();
        customs.clear();
        Collector collector(view, items, customs);
        int visible = 0;
        for (Renderer* renderer : Scene::Current().FindObjectsOfType<Renderer>()) {
            // The mask has one bit per layer: layer 3 is tested with 8, and a mask of -1 lets
            // every layer through.
            if (!renderer->Enabled() || !(cullingMask & (1 << renderer->gameObject().Layer()))) {
                continue;
            }
            // A renderer without bounds cannot be tested and is kept.
            if (frustum && renderer->HasBounds() && !frustum->Intersects(renderer->WorldBounds())) {
                continue;
            }
            ++visible;
            renderer->Collect(collector);
        }
        return visible;
    }

    // Lower queues draw first. Opaque items then go front to back, so near surfaces hide far ones
    // before these are shaded; later queues go back to front, because blending needs what lies
    // behind already drawn. With distances 2 and 9, the opaque pair starts with 2 and the blended
    // pair with 9. SortingOrder settles only ties among blended items, and what is still equal
    // keeps its collected order.
    void Sort() {
        std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.queue != b.queue) {
                return a.queue < b.queue;
            }
            if (a.queue <= RenderQueue::GeometryLast) {
                // At equal distance items are grouped by material address, which saves rebinding.
                // The address has no other meaning.
                if (a.material != b.material && a.distance == b.distance) {
                    return a.material < b.material;
                }
                return a.distance < b.distance;
            }
            if (a.distance != b.distance) {
                return a.distance > b.distance;
            }
            return a.order < b.order;
        });
    }

    /// Whether the shadow map already holds the collected `items` as seen through
    /// `lightViewProjection`; if not, remembers them as what it is about to hold.
    bool KeepShadowMap(const Matrix4& lightViewProjection) {
        // The draws are compared in the order they were collected, so the same casters in another
        // order count as a change.
        ShadowContents contents;
        contents.texture = shadowTexture;
        contents.size = shadowSize;
        contents.lightViewProjection = lightViewProjection;
        bool cutout = false;
        for (const DrawItem& item : items) {
            contents.draws.push_back({item.mesh, item.mesh->Version(), item.subMesh, item.level,
                                      item.material, item.material->Version(), item.world});
            // A cutout's picture may change without its material (a video, a render texture).
            cutout = cutout || item.material->IsKeywordEnabled("_ALPHATEST_ON");
        }
        if (!cutout && contents == shadowContents) {
            return true;
        }
        // With a cutout the record is blanked. Its texture name 0 cannot match an existing map, so
        // the next frame draws again too.
        shadowContents = cutout ? ShadowContents{} : std::move(contents);
        return false;
    }

    /// Draws `items` with their materials (or, for the shadow map, the caster shader).
    void DrawItems(const FrameUniforms& uniforms, const CameraView& view, RenderStats& stats,
                   bool shadowPass) {
        const ShaderProgram* lastProgram = nullptr;
        // Uniforms stay with their program object, so the frame's values are sent once per program
        // in this call, even if drawing switches away and comes back.
        std::unordered_map<const ShaderProgram*, bool> framed;
        const Material* lastMaterial = nullptr;
        std::uint64_t lastVersion = 0;
        for (const DrawItem& item : items) {
            if (item.custom >= 0) {
                worldBatch.Begin(view.viewProjection, view.targetSize, true);
                customs[static_cast<std::size_t>(item.custom)](worldBatch);
                worldBatch.End();
                stats.drawCalls += worldBatch.DrawCalls();
                // The sprite batch sets up GL for itself, so nothing remembered about the current
                // program and uniforms can be relied on after it.
                lastProgram = nullptr;
                lastMaterial = nullptr;
                framed.clear();
                continue;
            }
            Shader& shader = shadowPass ? *casterShader : *item.material->GetShader();
            for (int pass = 0; pass < shader.PassCount(); ++pass) {
                RenderState state;
                ShaderProgram* program = shader.Program(pass, *item.material, state);
                // A pass for which the shader gives no program is left out, while the item's other
                // passes still draw.
                if (!program) {
                    continue;
                }
                if (shadowPass) {
                    state.depthOffset = 0;
                }
                gpu::ApplyState(state, item.mirrored);
                if (program != lastProgram) {
                    glUseProgram(program->Id());
                    lastProgram = program;
                    // Material values go into the program's uniforms, so a new program needs them
                    // bound again even if the material is the same.
                    lastMaterial = nullptr;
                }
                if (!framed[program]) {
                    gpu::SetFrameUniforms(*program, uniforms);
                    framed[program] = true;
                }
                gpu::SetObjectUniforms(*program, item.world);
                // The version catches a material that was changed between two draws.
                if (item.material != lastMaterial || item.material->Version() != lastVersion) {
                    item.material->BindProperties(*program);
                    lastMaterial = item.material;
                    lastVersion = item.material->Version();
                }
                item.mesh->Bind();
                item.mesh->DrawSubMesh(item.subMesh, item.level);
                ++stats.drawCalls;
                stats.triangles += item.mesh->IndexCount(item.subMesh, item.level) / 3;
            }
        }
        // Index buffer bindings belong to the bound vertex array, so a later binding would
        // otherwise alter the last mesh's.
        glBindVertexArray(0);
    }
};

RenderSystem::RenderSystem(std::unique_ptr<RenderSurface> surface, Vector2Int screenSize, int antiAliasing)
    : surface(std::move(surface)), screenSize(screenSize), internals(std::make_unique<Internals>()) {
    // The context must be current before any GL object is made. The member is named through this->
    // because the parameter, already moved from, hides it.
    this->surface->MakeCurrent();
    Static<CurrentRenderer>().system = this;
    // The materials below look up their shaders by name, so registration has to come first. It is
    // skipped when the shaders are already there.
    if (!Shader::Find("Standard")) {
        RegisterBuiltInShaders();
    }
    screen = std::make_shared<RenderTexture>(screenSize.x, screenSize.y, 24, antiAliasing);
    screen->SetName("Screen");
    // Hands out a plain pointer while screen keeps ownership; the destructor takes it back before
    // freeing the texture.
    detail::SetScreenTarget(screen.get());
    internals->presentMaterial = std::make_shared<Material>("Hidden/Present");
    internals->skyMaterial = std::make_shared<Material>("Hidden/Sky");
    internals->casterShader = Shader::Find("Hidden/ShadowCaster");
    glGenVertexArrays(1, &internals->emptyVertexArray);
}

RenderSystem::~RenderSystem() {
    surface->MakeCurrent();
    if (internals && internals->lastFrame) {
        glDeleteSync(internals->lastFrame);
    }
    detail::SetScreenTarget(nullptr);
    // A renderer made later may have taken the slot, and its entry must stay.
    if (Static<CurrentRenderer>().system == this) {
        Static<CurrentRenderer>().system = nullptr;
    }
    // Released by hand while the context is current and the surface still exists, because their
    // destructors free GL objects.
    internals.reset();
    screen.reset();
}

RenderSystem* RenderSystem::Current() {
    return Static<CurrentRenderer>().system;
}

Result<RenderSystem*> RenderSystem::AddHeadless(Engine& engine, Vector2Int screenSize, int antiAliasing) {
    auto surface = CreateHeadlessSurface();
    if (!surface) {
        // Without a surface no system is added to the engine, and the caller gets the surface's
        // error.
        return Failure{surface.Error()};
    }
    return &engine.AddSystem<RenderSystem>(std::move(*surface), screenSize, antiAliasing);
}

void RenderSystem::SetScreenSize(Vector2Int size) {
    // An empty size, as a minimised window may report, keeps the old target, since a texture
    // cannot have zero width or height.
    if (size == screenSize || size.x <= 0 || size.y <= 0) {
        return;
    }
    screenSize = size;
    screen->Resize(size.x, size.y);
}

void RenderSystem::DrawShadowMap() {
    FrameUniforms& lighting = internals->lighting;
    // Switched off first, so each early return below leaves the cameras with valid lighting and no
    // shadows.
    lighting.shadowsOn = false;
    lighting.shadowStrength = 0;
    stats.shadowMapDrawn = false;
    const RenderSettings& settings = RenderSettings::Current();
    Light* light = Light::MainDirectional();
    if (!light || light->Shadows == LightShadows::None || !settings.Shadows || light->ShadowStrength <= 0) {
        return;
    }
    // One map serves all cameras but is fitted to a single one: the main camera, or the last in
    // the list if there is none.
    Camera* camera = Camera::Main();
    if (!camera) {
        const auto cameras = Camera::AllCameras();
        camera = cameras.empty() ? nullptr : cameras.back();
    }
    if (!camera) {
        return;
    }
    const Quaternion rotation = light->transform().Rotation();
    // Only the rotation counts, as a directional light has no place. Light space therefore shares
    // the world's origin, and its z grows along the light's rays.
    const Matrix4 lightView = glm::inverse(glm::mat4_cast(rotation));

    // The camera's view up to the shadow distance, in the light's space.
    const CameraView cameraView = ViewOf(*camera);
    const float sliceFar = std::min(camera->FarClipPlane, settings.ShadowDistance);
    Bounds slice;
    bool sliceStarted = false;
    // Four corners at the near plane and four at the far end. If the shadow distance is shorter
    // than the near distance, say 0.1 against 0.3, both ends fall on 0.3 and not behind the near
    // plane.
    for (float depth : {camera->NearClipPlane, std::max(camera->NearClipPlane, sliceFar)}) {
        for (Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)}) {
            const Vector3 world = camera->ViewportToWorldPoint({corner.x, corner.y, depth});
            const Vector3 local = MultiplyPoint(lightView, world);
            // The first corner starts the box; growing it from a default one would pull in the
            // origin.
            if (!sliceStarted) {
                slice = {local, Vector3(0)};
                sliceStarted = true;
            } else {
                slice.Encapsulate(local);
            }
        }
    }
    const Frustum cameraFrustum(cameraView.viewProjection);
    Bounds casters;
    bool anyCaster = false;
    // Starts at the lowest float, so with no receiver in view the casters alone decide the far
    // plane.
    float receiversFar = -std::numeric_limits<float>::max();
    for (Renderer* renderer : Scene::Current().FindObjectsOfType<Renderer>()) {
        if (!renderer->Enabled() || !renderer->HasBounds()) {
            continue;
        }
        const Bounds world = renderer->WorldBounds();
        const Bounds local = TransformBounds(world, lightView);
        if (renderer->ReceiveShadows && cameraFrustum.Intersects(world)) {
            receiversFar = std::max(receiversFar, local.Max().z);
        }
        if (!renderer->CastShadows) {
            continue;
        }
        // Depth is left out on purpose of the test: a caster far outside the view towards the
        // light can still throw its shadow into it.
        const bool overlaps = local.Max().x >= slice.Min().x && local.Min().x <= slice.Max().x &&
                              local.Max().y >= slice.Min().y && local.Min().y <= slice.Max().y;
        if (!overlaps) {
            continue;
        }
        if (!anyCaster) {
            casters = local;
            anyCaster = true;
        } else {
            casters.Encapsulate(local);
        }
    }
    if (!anyCaster) {
        return;
    }
    // The map covers only where casters and slice meet, which spends its texels better. Casters
    // over x from -2 to 3 and a slice from -50 to 1 leave -2 to 1.
    const Vector3 low = glm::max(casters.Min(), slice.Min());
    const Vector3 high = glm::min(casters.Max(), slice.Max());
    if (low.x >= high.x || low.y >= high.y) {
        return;
    }
    // One hundredth of width plus height, and a little more for tiny areas: 30 by 20 gives 0.01 +
    // 0.5 = 0.51. Where casters set the map's extent this keeps the border texels empty, which
    // matters because the texture repeats its edge outwards.
    const float margin = 0.01f + (high.x - low.x + high.y - low.y) * 0.01f;
    // Taken from the casters and not the slice, so that those between the light and the view are
    // not cut off.
    const float nearZ = casters.Min().z - margin;
    // Receivers past the shadow distance get no shadow: they must not dilute the map's depth range.
    const float farZ = std::max(casters.Max().z, std::min(receiversFar, slice.Max().z)) + margin;
    const Matrix4 projection =
        glm::orthoLH_NO(low.x - margin, high.x + margin, low.y - margin, high.y + margin, nearZ, farZ);
    const Matrix4 lightViewProjection = projection * lightView;

    internals->EnsureShadowMap(std::max(64, settings.ShadowResolution));
    CameraView view;
    view.shadowPass = true;
    // The light space point (0, 0, nearZ) in world space, so distances along forward come out as
    // depth behind the near plane.
    view.position = MultiplyPoint(glm::inverse(lightView), {0, 0, nearZ});
    view.forward = rotation * Vector3(0, 0, 1);
    view.view = lightView;
    view.projection = projection;
    view.viewProjection = lightViewProjection;
    view.targetSize = {internals->shadowSize, internals->shadowSize};
    // Points to a local of this function, so the view must not be kept after it returns.
    view.shownIn = &cameraView;
    const Frustum lightFrustum(lightViewProjection);
    // All layers are collected: the camera's culling mask does not stop a hidden layer from
    // casting.
    internals->CollectScene(view, -1, &lightFrustum);
    // A false result has already recorded the new contents as drawn, so the drawing has to follow.
    if (!internals->KeepShadowMap(lightViewProjection)) {
        glBindFramebuffer(GL_FRAMEBUFFER, internals->shadowFramebuffer);
        glViewport(0, 0, internals->shadowSize, internals->shadowSize);
        glDisable(GL_SCISSOR_TEST);
        // glClear obeys the depth mask; with it off the old depths would stay.
        glDepthMask(GL_TRUE);
        glClearDepthf(1);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        FrameUniforms uniforms;
        uniforms.view = lightView;
        uniforms.projection = projection;
        uniforms.viewProjection = lightViewProjection;
        glPolygonOffset(1.5f, 2.0f);
        internals->DrawItems(uniforms, view, stats, true);
        glDisable(GL_POLYGON_OFFSET_FILL);
    } else {
        stats.shadowMapReused = true;
    }

    // Clip space to shadow-map texture space, pulled towards the light by the bias.
    const float range = std::max(1e-4f, farZ - nearZ);
    // The scale applies first, then the shift, so -1..1 becomes 0..1. Depth runs 0 to 1 over
    // range, which makes the bias a world length: 0.05 over a range of 50 takes 0.001 off the
    // compared depth.
    Matrix4 toTexture = glm::translate(Matrix4(1), Vector3(0.5f, 0.5f, 0.5f - light->ShadowBias / range));
    toTexture = glm::scale(toTexture, Vector3(0.5f));
    lighting.shadowMatrix = toTexture * lightViewProjection;
    lighting.shadowsOn = true;
    lighting.shadowStrength = Mathf::Clamp01(light->ShadowStrength);
    // Also set when the map was reused; shadowMapReused tells the two cases apart.
    stats.shadowMapDrawn = true;
}

void RenderSystem::DrawSky(const Camera& camera, const Matrix4& viewProjection) {
    (void)camera;
    RenderState state;
    ShaderProgram* program = internals->skyMaterial->GetShader()->Program(0, *internals->skyMaterial, state);
    if (!program) {
        return;
    }
    gpu::ApplyState(state, false);
    glUseProgram(program->Id());
    const int inverse = glGetUniformLocation(program->Id(), "k_InverseViewProjection");
    // Lets the shader turn a screen position back into a world direction. If it has no such
    // uniform the location is -1, which GL ignores.
    const Matrix4 inverted = glm::inverse(viewProjection);
    glUniformMatrix4fv(inverse, 1, GL_FALSE, glm::value_ptr(inverted));
    internals->skyMaterial->BindProperties(*program);
    glBindVertexArray(internals->emptyVertexArray);
    // One triangle with no vertex data: the vertex shader has to place the three corners itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

void RenderSystem::RenderCamera(Camera& camera) {
    RenderTexture* target = camera.TargetTexture ? camera.TargetTexture.get() : screen.get();
    target->BindForDrawing();
    const Rect pixels = camera.PixelRect();
    const GLint x = static_cast<GLint>(std::lround(pixels.x));
    const GLint y = static_cast<GLint>(std::lround(pixels.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(pixels.width));
    const GLsizei h = static_cast<GLsizei>(std::lround(pixels.height));
    if (w <= 0 || h <= 0) {
        return;
    }
    glViewport(x, y, w, h);
    // glClear ignores the viewport, so the scissor keeps this camera from wiping the rest of a
    // shared target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // Clearing obeys these write masks, so they are opened first, whatever the last pass left.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    GLbitfield clear = 0;
    const CameraClearFlags flags = camera.ClearFlags;
    // The skybox also clears colour, which leaves the background colour if DrawSky has no program
    // to draw with.
    if (flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox) {
        const Color linear = SrgbToLinear(camera.BackgroundColor);
        glClearColor(linear.r, linear.g, linear.b, linear.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    // Flags that keep the colour still clear depth and stencil, so this camera draws over the
    // earlier picture without being hidden by it.
    if (flags != CameraClearFlags::Nothing) {
        clear |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        glClearDepthf(1);
        glClearStencil(0);
    }
    if (clear) {
        glClear(clear);
    }
    glDisable(GL_SCISSOR_TEST);

    const CameraView view = ViewOf(camera);
    // A copy, so that one camera's values do not reach the next.
    FrameUniforms uniforms = internals->lighting;
    uniforms.view = view.view;
    uniforms.projection = view.projection;
    uniforms.viewProjection = view.viewProjection;
    uniforms.cameraPosition = view.position;
    // The size is that of the camera's rectangle: one covering the left half of a 1920 wide target
    // gets 960.
    uniforms.screen = {static_cast<float>(w), static_cast<float>(h), 1.0f / w, 1.0f / h};
    internals->BindShadowMap(uniforms.shadowsOn);

    if (flags == CameraClearFlags::Skybox) {
        DrawSky(camera, view.viewProjection);
    }
    const Frustum frustum(view.viewProjection);
    stats.visibleRenderers += internals->CollectScene(view, camera.CullingMask, &frustum);
    // Needed before DrawItems for correct blending. The shadow pass goes without, as only the
    // nearest depth counts there.
    internals->Sort();
    internals->DrawItems(uniforms, view, stats, false);
    gpu::ResetState();
    ++stats.cameras;
    target->EndDrawing();
    // Raised after the target has ended drawing and the state is reset, so listeners do not run in
    // the middle of a pass.
    camera.Rendered.Raise(camera);
}

void RenderSystem::Draw() {
    surface->MakeCurrent();
    BeforeDraw.Raise();
    // Cleared after BeforeDraw, so listeners can still read the last frame's numbers, and what
    // they add is not counted.
    stats = {};
    FrameUniforms& lighting = internals->lighting;
    // Starts from defaults each frame; a light that has been removed would otherwise go on
    // shining.
    lighting = {};
    const RenderSettings& settings = RenderSettings::Current();
    const Color ambient = SrgbToLinear(settings.AmbientLight);
    lighting.ambientColor = {ambient.r, ambient.g, ambient.b};
    lighting.reflectionIntensity = settings.ReflectionIntensity;
    if (Light* light = Light::MainDirectional()) {
        const Color color = SrgbToLinear(light->LightColor);
        lighting.lightColor = Vector3(color.r, color.g, color.b) * light->Intensity;
        // The light shines along its own +Z and the uniform points back towards it, hence the
        // minus: a light aimed straight down gives (0, 1, 0).
        lighting.lightDirection = -(light->transform().Rotation() * Vector3(0, 0, 1));
    }
    if (Engine::Exists()) {
        const auto t = static_cast<float>(Time::TimeSinceStart());
        // Several speeds of the same clock: at 10 seconds it holds 0.5, 10, 20 and 30. Without an
        // engine it stays zero.
        lighting.time = {t / 20, t, t * 2, t * 3};
    }
    gpu::ResetState();
    DrawShadowMap();

    // Cameras with target textures first, then the screen's; each group by depth.
    std::vector<Camera*> cameras = Camera::AllCameras();
    // Screen cameras can so show textures drawn in this same frame. The stable form keeps the
    // order of AllCameras within each group.
    std::stable_partition(cameras.begin(), cameras.end(),
                          [](Camera* camera) { return camera->TargetTexture != nullptr; });
    bool screenDrawn = false;
    for (Camera* camera : cameras) {
        screenDrawn = screenDrawn || !camera->TargetTexture;
        RenderCamera(*camera);
    }
    if (!screenDrawn) {
        // Nothing drew the screen: it shows black, as a display without a camera does.
        screen->BindForDrawing();
        glViewport(0, 0, screenSize.x, screenSize.y);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        screen->EndDrawing();
    }

    screen->BindForDrawing();
    glViewport(0, 0, screenSize.x, screenSize.y);
    // One unit is one pixel with the origin at the bottom left, so sprites are placed in screen
    // pixels.
    const Matrix4 pixels = glm::orthoLH_NO(0.0f, static_cast<float>(screenSize.x), 0.0f,
                                           static_cast<float>(screenSize.y), -1000.0f, 1000.0f);
    internals->overlay.Begin(pixels, screenSize, false);
    DrawEffects.Raise(internals->overlay);
    // Sends the effects off before the overlay adds its sprites, so the overlay lies on top.
    internals->overlay.Flush();
    DrawOverlay.Raise(internals->overlay);
    internals->overlay.End();
    stats.drawCalls += internals->overlay.DrawCalls();
    screen->EndDrawing();
    Present();
    gl::CheckErrors("RenderSystem::Draw");
}

void RenderSystem::Present() {
    if (surface->IsHeadless()) {
        // As a display's swap would: at most one frame in flight. Without it nothing but an upload
        // or a read-back ever waits for the driver, which then keeps piling up frames and the
        // resources they hold, deleted ones included.
        if (internals->lastFrame) {
            // Waits at most one second, given in nanoseconds, so a stalled driver slows the loop
            // instead of blocking it for good.
            glClientWaitSync(internals->lastFrame, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
            glDeleteSync(internals->lastFrame);
        }
        internals->lastFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        // Pushes the new fence and the commands before it to the driver, as no buffer swap does so
        // here.
        glFlush();
        return;
    }
    // The window's size in pixels may differ from the screen texture's; the viewport stretches the
    // picture to fit.
    const Vector2Int size = surface->FramebufferSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    RenderState state;
    ShaderProgram* program =
        internals->presentMaterial->GetShader()->Program(0, *internals->presentMaterial, state);
    if (program) {
        gpu::ApplyState(state, false);
        glUseProgram(program->Id());
        // Every texture the present shader samples gets the screen's picture, whatever its uniform
        // is called.
        for (const auto& uniform : program->PropertyUniforms()) {
            if (uniform.textureUnit >= 0) {
                screen->Bind(uniform.textureUnit);
            }
        }
        glBindVertexArray(internals->emptyVertexArray);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }
    gpu::ResetState();
    surface->Present();
}

Image RenderSystem::Screenshot() {
    surface->MakeCurrent();
    Image image;
    image.width = screenSize.x;
    image.height = screenSize.y;
    const std::vector<std::uint8_t> rgba = screen->ReadRgba(0, 0, screenSize.x, screenSize.y);
    image.pixels.resize(rgba.size());
    const std::size_t row = static_cast<std::size_t>(screenSize.x) * 4;
    for (int line = 0; line < screenSize.y; ++line) {
        std::memcpy(image.Row(screenSize.y - 1 - line), rgba.data() + row * line, row);
    }
    return image;
}

// Blocks until the GPU has finished all commands given so far. It acts on the current context and
// does not make the surface's current itself.
void RenderSystem::Finish() {
    glFinish();
}

} // namespace korvel
