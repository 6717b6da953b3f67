/*
 * Brings canvases up to date for a frame and turns their graphics into triangles for a
 * SpriteBatch. UpdateAll places the root canvases, rebuilds changed layouts and refreshes
 * controls; drawing uses the positions this leaves. DrawRoots picks and sorts the canvases, and
 * Draw gives each a fresh CanvasDrawer. The drawer walks the hierarchy depth first, handing group
 * alpha down as an argument and keeping clip and depth as shared state, and queues mesh parts in
 * world space. Flush empties the queue into the batch and must run before each mask change, so
 * that queued parts land on the right side of it.
 */
#include "engine/gui/core/CanvasUpdate.h"

#include "base/Statics.h"
#include "engine/gui/controls/Selectable.h"
#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/CanvasGroup.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/Graphic.h"
#include "engine/gui/graphics/Mask.h"
#include "engine/gui/layout/LayoutRebuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Shader.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Scene.h"
#include "platform/phone/Screen.h"

#include <algorithm>
#include <optional>

namespace korvel {
namespace {

/// The sprite shader that drops fully transparent pixels, so that a mask of a round picture marks
/// the stencil round.
const char* const MaskVertex = R"(
out vec2 v_UV;
uniform vec4 _MainTex_ST;
void main() {
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = k_MatrixVP * (k_ObjectToWorld * vec4(a_Position, 1.0));
}
)";
// A discarded pixel leaves the stencil unmarked, while one that passes counts in full however
// faint it is, so a mask has hard edges.
const char* const MaskFragment = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
void main() {
    float alpha = texture(_MainTex, v_UV).a;
    if (alpha < 0.004) {
        discard;
    }
    o_Color = vec4(1.0);
}
)";

struct MaskMaterial {
    std::shared_ptr<Material> material;
};

// Built at the first mask and kept in static storage. The shader is looked up by name first, so an
// already registered one is reused and not registered twice.
Material* MaskShapeMaterial() {
    auto& holder = Static<MaskMaterial>();
    if (!holder.material) {
        auto shader = Shader::Find("Hidden/UI/MaskShape");
        if (!shader) {
            ShaderDefinition definition;
            definition.name = "Hidden/UI/MaskShape";
            definition.renderQueue = RenderQueue::Transparent;
            definition.properties = {{"_MainTex", ShaderPropertyType::Texture, Vector4(0), "white"}};
            RenderState state;
            // With culling off, a rectangle that is mirrored or seen from behind still marks its
            // shape.
            state.cull = CullMode::Off;
            state.zWrite = false;
            definition.passes.push_back({MaskVertex, MaskFragment, state});
            definition.castsShadows = false;
            shader = Shader::Register(std::move(definition));
        }
        holder.material = std::make_shared<Material>(shader);
    }
    return holder.material.get();
}

// Sibling indices from the top of the hierarchy down. Compared element by element they give
// drawing order: {2} comes before its child {2, 0}, and that before {3}.
std::vector<int> HierarchyPath(const Transform& transform) {
    std::vector<int> path;
    for (const Transform* at = &transform; at; at = at->Parent()) {
        path.push_back(at->SiblingIndex());
    }
    std::reverse(path.begin(), path.end());
    return path;
}

Vector2 ScreenSize() {
    if (RenderSystem* renderer = RenderSystem::Current()) {
        return Vector2(renderer->ScreenSize());
    }
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

/// Makes a screen-space canvas's units those of the screen divided by its scale factor, with the
/// world's units the screen's pixels from the bottom-left.
void FitToScreen(Canvas& canvas) {
    const Vector2 screen = ScreenSize();
    const float scale = canvas.ScaleFactor();
    Transform& transform = canvas.transform();
    RectTransform& rect = RequireRect(canvas.gameObject());
    // With both anchors at one point the parent's size drops out, and the size delta is the whole
    // size. A 1920x1080 screen at scale 2 gets 960x540 units, centred on pixel (960, 540).
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(screen / scale);
    const Vector3 position(screen * 0.5f, 0);
    // Position, rotation and scale are written only when they differ, so a canvas that already
    // fits leaves its transform alone.
    if (transform.Position() != position) {
        transform.SetPosition(position);
    }
    if (transform.Rotation() != Identity()) {
        transform.SetRotation(Identity());
    }
    Vector3 parentScale(1);
    if (const Transform* parent = transform.Parent()) {
        parentScale = parent->LossyScale();
    }
    // Divides out the parent's scale so that one unit covers `scale` pixels in the world; the
    // small floor prevents a division by zero under a parent scaled to nothing.
    const Vector3 localScale = Vector3(scale) / glm::max(parentScale, Vector3(1e-6f));
    if (transform.LocalScale() != localScale) {
        transform.SetLocalScale(localScale);
    }
    // Runs last: it takes the position set above over into the anchored position, then places the
    // rectangles below.
    rect.ForceUpdate();
}

// No `a` means unclipped, so `b` is the result. Rectangles that lie apart give a size of 0 and not
// a negative one: 0..10 with 20..30 starts at 20 with width 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) {
        return b;
    }
    const float x0 = std::max(a->x, b.x);
    const float y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->width, b.x + b.width);
    const float y1 = std::min(a->y + a->height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

/// The world (for screen canvases, pixel) box around a local rectangle.
Rect WorldBox(const Matrix4& toWorld, const Rect& local) {
    Vector2 low(1e30f);
    Vector2 high(-1e30f);
    // Rotation can make any corner the outermost one, so the four are transformed and measured,
    // not just the lowest and highest.
    for (Vector2 corner : {local.Min(), local.Max(), Vector2(local.x, local.y + local.height),
                           Vector2(local.x + local.width, local.y)}) {
        const Vector3 world = MultiplyPoint(toWorld, Vector3(corner, 0));
        low = glm::min(low, Vector2(world));
        high = glm::max(high, Vector2(world));
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Draws one canvas in one pass. Depth, clip and queue belong to the object, so each canvas starts
// with depth 0 and no clip.
class CanvasDrawer {
public:
    // The root canvas decides between screen and world drawing; the render mode of a nested canvas
    // has no say.
    CanvasDrawer(Canvas& root, SpriteBatch& batch)
        : root(root), batch(batch), screen(root.RootCanvas()->IsScreenSpace()) {}

    void Run() {
        float alpha = 1;
        // A nested draw root still fades with the groups above it. Only the parent's state is
        // asked for, because Node applies the groups on the root object itself and would otherwise
        // count them twice.
        if (const Transform* parent = root.transform().Parent()) {
            alpha = GroupStateOf(parent->gameObject()).alpha;
        }
        Node(root.transform(), alpha, true);
        Flush();
        batch.SetClipRect(std::nullopt);
    }

private:
    // Draws an object, then its children over it. `alpha` is a copy, so a group's fade reaches the
    // objects below but not the siblings; `clip` is shared and has to be restored before
    // returning.
    void Node(Transform& node, float alpha, bool isRoot) {
        GameObject& object = node.gameObject();
        if (!object.ActiveSelf()) {
            return;
        }
        // One look at the object's components, by the remembered casts: this runs for every
        // object of every page each frame.
        const Canvas* nested = nullptr;
        Graphic* graphic = nullptr;
        const Mask* mask = nullptr;
        const RectMask2D* rectMask = nullptr;
        for (Component* component : object.Components()) {
            if (const auto* group = ComponentCast<const CanvasGroup>(component); group && group->Enabled()) {
                alpha = (group->IgnoreParentGroups ? 1.0f : alpha) * Mathf::Clamp01(group->Alpha);
            }
            nested = nested ? nested : ComponentCast<const Canvas>(component);
            graphic = graphic ? graphic : ComponentCast<Graphic>(component);
            mask = mask ? mask : ComponentCast<const Mask>(component);
            rectMask = rectMask ? rectMask : ComponentCast<const RectMask2D>(component);
        }
        // A nested canvas that draws on its own gets its own turn through DrawRoots, and a
        // disabled one hides everything below it. The starting canvas is exempt, or an overriding
        // canvas would skip itself.
        if (!isRoot && nested && (nested->IsDrawRoot() || !nested->Enabled())) {
            return;
        }
        if (graphic && !graphic->Enabled()) {
            graphic = nullptr;
        }
        // A mask takes its shape from the graphic, so it lapses without one. This check relies on
        // the disabled graphic having been cleared just before.
        if (mask && (!mask->Enabled() || !graphic)) {
            mask = nullptr;
        }
        if (rectMask && !rectMask->Enabled()) {
            rectMask = nullptr;
        }

        const std::optional<Rect> outerClip = clip;
        bool rectStencil = false;
        if (rectMask) {
            const Rect local = rectMask->ClipRect();
            // A screen canvas can clip with an upright pixel box. In the world the rectangle may
            // be turned, so its quad goes into the stencil instead.
            if (screen) {
                clip = Intersect(clip, WorldBox(node.LocalToWorld(), local));
            } else {
                UiMeshPart shape;
                shape.AddQuad(local.Min(), local.Max(), {0, 0}, {1, 1}, {255, 255, 255, 255});
                // Parts queued so far belong outside the mask and have to leave before it begins;
                // the second flush sends the shape itself before the mask ends.
                Flush();
                batch.BeginMask();
                AddPart(node.LocalToWorld(), shape, nullptr, MaskShapeMaterial(), korvel::Color::White());
                Flush();
                batch.EndMask();
                rectStencil = true;
            }
        }
        if (graphic) {
            if (mask) {
                Flush();
                batch.BeginMask();
                const Matrix4& toWorld = node.LocalToWorld();
                // The shape is drawn with each part's own texture, so that see-through pixels are
                // cut out of the mask, and in plain white, so that the graphic's tint and fade do
                // not alter it.
                for (const UiMeshPart& part : graphic->Mesh()) {
                    AddPart(toWorld, part, part.texture.get(), MaskShapeMaterial(), korvel::Color::White());
                }
                Flush();
                batch.EndMask();
            }
            if (!mask || mask->ShowMaskGraphic) {
                Emit(node, *graphic, alpha);
            } else {
                // A hidden mask graphic takes its place in the depth count just as a drawn one
                // does.
                graphic->SetDepth(depth++);
            }
        }
        for (Transform* child : node.Children()) {
            Node(*child, alpha, false);
        }
        // The children are still queued at this point and have to be drawn while the mask holds.
        if (mask || rectStencil) {
            Flush();
        }
        // An object can have opened two masks, one for its rectangle and one for its graphic, and
        // closes as many as it opened.
        if (mask) {
            batch.PopMask();
        }
        if (rectStencil) {
            batch.PopMask();
        }
        if (rectMask && screen) {
            clip = outerClip;
        }
    }

    void Emit(Transform& node, Graphic& graphic, float alpha) {
        const Matrix4& toWorld = node.LocalToWorld();
        if (screen && clip) {
            // Skips a graphic whose box lies wholly outside the clip, marking it with depth -1.
            // Touching an edge counts as outside: a box from x = 100 is dropped by a clip that
            // ends at 100.
            const Rect box = WorldBox(toWorld, graphic.rectTransform().GetRect());
            if (box.x >= clip->x + clip->width || box.y >= clip->y + clip->height ||
                box.x + box.width <= clip->x || box.y + box.height <= clip->y) {
                graphic.SetDepth(-1);
                return;
            }
        }
        graphic.SetDepth(depth++);
        korvel::Color factor = graphic.Tint();
        factor.a *= alpha;
        // A fully faded graphic keeps the depth it was just given but adds no triangles, and its
        // mesh is not asked for.
        if (factor.a <= 0) {
            return;
        }
        const UiMesh& mesh = graphic.Mesh();
        const std::shared_ptr<Material> fallback = graphic.MaterialForRendering();
        for (const UiMeshPart& part : mesh) {
            // A part's own material wins over the graphic's.
            AddPart(toWorld, part, part.texture.get(), part.material ? part.material.get() : fallback.get(),
                    factor);
        }
        ++CanvasUpdate::Stats().graphicsDrawn;
    }

    /// Queues a part's triangles in world space (screen pixels for screen canvases).
    void AddPart(const Matrix4& toWorld, const UiMeshPart& part, Texture* texture, Material* material,
                 const korvel::Color& factor) {
        if (part.indices.empty()) {
            return;
        }
        Entry entry;
        entry.texture = texture;
        entry.material = material;
        // The clip is copied at queueing time, because the walk may change it before the flush.
        entry.clip = clip;
        entry.firstVertex = pendingVertices.size();
        entry.vertexCount = part.vertices.size();
        entry.firstIndex = pendingIndices.size();
        entry.indexCount = part.indices.size();
        const bool tinted = factor != korvel::Color::White();
        Vector2 low(1e30f);
        Vector2 high(-1e30f);
        for (const UiVertex& original : part.vertices) {
            UiVertex vertex = original;
            vertex.position = MultiplyPoint(toWorld, vertex.position);
            if (tinted) {
                vertex.color = MultiplyColor(vertex.color, factor);
            }
            low = glm::min(low, Vector2(vertex.position));
            high = glm::max(high, Vector2(vertex.position));
            pendingVertices.push_back(vertex);
        }
        // Indices stay relative to the part's first vertex, which fits Flush handing over a
        // pointer to that vertex.
        pendingIndices.insert(pendingIndices.end(), part.indices.begin(), part.indices.end());
        entry.box = {low.x, low.y, high.x - low.x, high.y - low.y};
        entries.push_back(entry);
    }

    /// Hands the queued parts to the batch. On screen canvases, parts that do not overlap may be
    /// drawn out of hierarchy order so that those sharing a texture and material go in one draw:
    /// each part goes one layer above the highest earlier part it overlaps that draws differently
    /// (level with overlapping parts that draw the same), and layers draw in turn.
    void Flush() {
        // Two separate buttons queue background, text, background, text. Their layers are 0, 1, 0,
        // 1, so both backgrounds go first and both texts after, which makes two runs of equal
        // state out of four.
        if (entries.empty()) {
            return;
        }
        std::vector<std::size_t> order(entries.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        // World canvases keep hierarchy order: the boxes hold world x and y, which do not tell
        // what overlaps in a camera's view.
        if (screen && entries.size() > 1 && entries.size() <= MaxReordered) {
            std::vector<int> layer(entries.size(), 0);
            std::vector<int> kind(entries.size(), 0);
            for (std::size_t i = 0; i < entries.size(); ++i) {
                // `kind` is the index of the first queued part that draws the same way, or the
                // part's own index when it is the first.
                kind[i] = static_cast<int>(i);
                for (std::size_t j = 0; j < i; ++j) {
                    if (SameDraw(entries[i], entries[j])) {
                        kind[i] = kind[j];
                        break;
                    }
                }
                // Earlier layers are final by now, so one pass is enough. Overlapping parts of
                // different kinds end up in different layers, which keeps the later one on top.
                for (std::size_t j = 0; j < i; ++j) {
                    if (Overlap(entries[i].box, entries[j].box)) {
                        layer[i] = std::max(layer[i], layer[j] + (kind[i] == kind[j] ? 0 : 1));
                    }
                }
            }
            // Overlapping parts of one kind can share a layer, and only the stability of the sort
            // keeps them in hierarchy order.
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return layer[a] != layer[b] ? layer[a] < layer[b] : kind[a] < kind[b];
            });
        }
        for (std::size_t i : order) {
            const Entry& entry = entries[i];
            batch.SetClipRect(entry.clip);
            batch.Add(pendingVertices.data() + entry.firstVertex, entry.vertexCount,
                      pendingIndices.data() + entry.firstIndex, entry.indexCount, entry.texture,
                      entry.material);
        }
        // Clearing keeps the vectors' capacity, so later flushes of this canvas can reuse the
        // memory.
        entries.clear();
        pendingVertices.clear();
        pendingIndices.clear();
    }

    // One queued part. Its vertices and indices are held as offsets into the pending arrays, since
    // pointers would break when those grow.
    struct Entry {
        Texture* texture = nullptr;
        Material* material = nullptr;
        std::optional<Rect> clip;
        Rect box;
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };
    /// Beyond this many parts between masks, order is kept as it is (the sort is quadratic).
    static constexpr std::size_t MaxReordered = 1500;

    // The clip counts too, because the batch is given a new one between parts that differ in it.
    static bool SameDraw(const Entry& a, const Entry& b) {
        return a.texture == b.texture && a.material == b.material && a.clip == b.clip;
    }
    // Boxes that only share an edge do not overlap, so tiles laid side by side can stay in one
    // layer.
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    Canvas& root;
    SpriteBatch& batch;
    bool screen;
    // The clip in force at this point of the walk, in screen pixels; empty when nothing clips, and
    // throughout on world canvases.
    std::optional<Rect> clip;
    // The next drawing position to hand to a graphic, counting up in hierarchy order.
    int depth = 0;
    std::vector<Entry> entries;
    std::vector<UiVertex> pendingVertices;
    std::vector<std::uint32_t> pendingIndices;
};

} // namespace

namespace CanvasUpdate {

Counters& Stats() {
    return Static<Counters>();
}

// Goes in stages over the whole scene: root canvases get their size first, layout then works from
// those sizes, and controls refresh last. Without an engine it does nothing.
void UpdateAll() {
    if (!Engine::Exists()) {
        return;
    }
    Scene& scene = Engine::Current().GetScene();
    std::vector<Canvas*> roots;
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>()) {
        if (canvas->IsRootCanvas()) {
            roots.push_back(canvas);
        }
    }
    for (Canvas* root : roots) {
        if (root->IsScreenSpace()) {
            FitToScreen(*root);
        } else {
            // A world canvas keeps its own size; its rectangles are only placed again.
            RequireRect(root->gameObject()).ForceUpdate();
        }
    }
    for (Canvas* root : roots) {
        if (LayoutRebuilder::RebuildIfChanged(RequireRect(root->gameObject()))) {
            ++Stats().layoutPasses;
        }
    }
    for (Selectable* selectable : scene.FindObjectsOfType<Selectable>()) {
        selectable->RefreshState();
    }
}

std::vector<Canvas*> DrawRoots(bool screenSpace) {
    std::vector<Canvas*> found;
    if (!Engine::Exists()) {
        return found;
    }
    for (Canvas* canvas : Engine::Current().GetScene().FindObjectsOfType<Canvas>()) {
        if (!canvas->Enabled() || !canvas->IsDrawRoot()) {
            continue;
        }
        // A nested canvas follows its root: it is listed with the root's kind, and a disabled root
        // hides it even when it overrides sorting.
        Canvas* root = canvas->RootCanvas();
        if (root->IsScreenSpace() != screenSpace || !root->Enabled()) {
            continue;
        }
        found.push_back(canvas);
    }
    // The paths are built once per canvas, since the sort compares each of them several times.
    std::vector<std::pair<Canvas*, std::vector<int>>> keyed;
    keyed.reserve(found.size());
    for (Canvas* canvas : found) {
        keyed.emplace_back(canvas, HierarchyPath(canvas->transform()));
    }
    // The sorting order decides first and the hierarchy only breaks ties: order 0 at {5} is drawn
    // before order 1 at {0}, but after order 0 at {1, 3}.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const int orderA = a.first->EffectiveSortingOrder();
        const int orderB = b.first->EffectiveSortingOrder();
        if (orderA != orderB) {
            return orderA < orderB;
        }
        return a.second < b.second;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        found[i] = keyed[i].first;
    }
    return found;
}

void Draw(Canvas& drawRoot, SpriteBatch& batch) {
    CanvasDrawer(drawRoot, batch).Run();
}

void DrawOverlay(SpriteBatch& batch) {
    // Later canvases in the list are drawn over earlier ones.
    for (Canvas* canvas : DrawRoots(true)) {
        Draw(*canvas, batch);
    }
}

} // namespace CanvasUpdate
} // namespace korvel
