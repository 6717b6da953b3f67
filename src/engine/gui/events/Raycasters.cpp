/*
 * Turns a pointer position into an ordered list of the UI graphics beneath it. RaycastAll asks
 * each enabled raycaster in the scene to append its hits to one shared vector, then sorts that
 * vector with Before. GraphicRaycaster settles whether its canvas can be hit at all and hands over
 * to GraphicHitWalk, which goes through the whole tree of the canvas's draw root, because masks,
 * canvas groups and drawing order there affect hits on a nested canvas too. The depth counted in
 * that walk is what later puts overlapping graphics in order.
 */
#include "engine/gui/events/Raycasters.h"

#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/CanvasGroup.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/core/RectTransformUtility.h"
#include "engine/gui/graphics/Graphic.h"
#include "engine/gui/graphics/Mask.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace korvel {
namespace {

/// The canvas that draws `canvas`'s graphics: itself, or the nearest one above that draws on its own.
Canvas* DrawRootOf(Canvas& canvas) {
    if (canvas.IsDrawRoot()) {
        return &canvas;
    }
    // Climbs from the parent, since the canvas itself was ruled out above. When no ancestor draws
    // on its own either, the canvas stands as its own root, so callers get a valid reference in
    // either case.
    for (Transform* at = canvas.transform().Parent(); at; at = at->Parent()) {
        if (auto* above = at->gameObject().GetComponent<Canvas>(); above && above->IsDrawRoot()) {
            return above;
        }
    }
    return &canvas;
}

// Strict ordering, topmost first, where each test is reached only if the ones before it left a
// tie. Camera depth and priority belong to the raycaster, so they are compared only between hits
// of different modules.
bool Before(const RaycastResult& a, const RaycastResult& b) {
    if (a.module != b.module) {
        const Camera* cameraA = a.module->EventCamera();
        const Camera* cameraB = b.module->EventCamera();
        // Cameras decide only when both sides have one. An overlay without a camera goes on to the
        // priority test, where its sorting order beats the INT_MIN of a world-space canvas.
        if (cameraA && cameraB && cameraA->Depth != cameraB->Depth) {
            return cameraA->Depth > cameraB->Depth;
        }
        if (a.module->SortOrderPriority() != b.module->SortOrderPriority()) {
            return a.module->SortOrderPriority() > b.module->SortOrderPriority();
        }
    }
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder > b.sortingOrder;
    }
    // Depths are counted from zero in each draw root's walk, so the numbers mean something only
    // between hits that share that root.
    if (a.depth != b.depth && a.module->RootRaycaster() == b.module->RootRaycaster()) {
        return a.depth > b.depth;
    }
    if (a.distance != b.distance) {
        return a.distance < b.distance;
    }
    return a.index < b.index;
}

// Depth-first walk of one draw root for one pointer position, made afresh for each raycast because
// the running `order` starts at zero. The ray is built from `camera`, so `camera` must stay
// declared before `ray`: members are initialised in order of declaration.
class GraphicHitWalk {
public:
    GraphicHitWalk(GraphicRaycaster& raycaster, Canvas& own, const PointerEventData& eventData,
                   std::vector<RaycastResult>& results)
        : raycaster(raycaster), own(own), camera(own.EventCamera()), point(eventData.position),
          results(results), ray(RectTransformUtility::ScreenPointToRay(camera, eventData.position)) {}

    void Run(Canvas& drawRoot) {
        // The walk starts at the draw root and would not see canvas groups higher up, so their
        // combined state is fetched from the parent first.
        bool blocks = true;
        if (const Transform* parent = drawRoot.transform().Parent()) {
            blocks = GroupStateOf(parent->gameObject()).blocksRaycasts;
        }
        Node(drawRoot.transform(), &drawRoot == &own, blocks, true);
    }

private:
    bool Contains(const RectTransform& rect) const {
        return RectTransformUtility::RectangleContainsScreenPoint(rect, point, camera);
    }

    /// `mine`: whether graphics here belong to the raycaster's own canvas.
    void Node(Transform& node, bool mine, bool blocks, bool isRoot) {
        GameObject& object = node.gameObject();
        if (!object.ActiveSelf()) {
            return;
        }
        // One look at the object's components: this walk visits every object of every page on
        // each frame that a finger is down.
        Canvas* canvas = nullptr;
        const RectTransform* rect = nullptr;
        bool masks = false;
        bool seenMask = false;
        bool seenRectMask = false;
        Graphic* graphic = nullptr;
        for (Component* component : object.Components()) {
            // `blocks` is passed by value, so a group affects its own subtree and not its
            // siblings. With false inherited, a group that blocks stays false, unless it ignores
            // its parent groups, which makes it true again.
            if (const auto* group = ComponentCast<const CanvasGroup>(component); group && group->Enabled()) {
                blocks = (group->IgnoreParentGroups || blocks) && group->BlocksRaycasts;
            }
            // Only the first Mask counts, and likewise the first RectMask2D below: if that one is
            // disabled, a second of the same type is not looked at.
            if (const auto* mask = ComponentCast<const Mask>(component); mask && !seenMask) {
                seenMask = true;
                masks = masks || mask->Enabled();
            }
            if (const auto* rectMask = ComponentCast<const RectMask2D>(component);
                rectMask && !seenRectMask) {
                seenRectMask = true;
                masks = masks || rectMask->Enabled();
            }
            canvas = canvas ? canvas : ComponentCast<Canvas>(component);
            rect = rect ? rect : ComponentCast<const RectTransform>(component);
            graphic = graphic ? graphic : ComponentCast<Graphic>(component);
        }
        // A nested canvas that is disabled or draws on its own ends the walk here. The starting
        // canvas is exempt, as it is normally a draw root itself.
        if (canvas && !isRoot) {
            if (!canvas->Enabled() || canvas->IsDrawRoot()) {
                return;
            }
            mine = canvas == &own;
        }
        // Comes before the graphic's turn, so a pointer outside the mask misses the masking
        // object's own graphic as well as its children.
        if (rect && masks && !Contains(*rect)) {
            return;
        }
        if (graphic && graphic->Enabled()) {
            // The number is taken before the filters. Graphics of other canvases and those that
            // are not targets use one up too, so raycasters sharing a draw root count alike and
            // their depths can be compared.
            const int depth = order++;
            if (mine && blocks && graphic->RaycastTarget) {
                Test(*graphic, depth);
            }
        }
        // Children follow their parent and later siblings follow earlier ones, so what is drawn on
        // top gets the higher depth.
        for (Transform* child : node.Children()) {
            Node(*child, mine, blocks, false);
        }
    }

    void Test(Graphic& graphic, int depth) {
        const RectTransform& rect = graphic.rectTransform();
        const Transform& transform = graphic.transform();
        // Zero counts as turned away, so a graphic seen exactly edge-on is skipped too. Without a
        // camera there is no facing to test.
        if (camera && raycaster.IgnoreReversedGraphics &&
            glm::dot(camera->transform().Forward(), transform.Forward()) <= 0) {
            return;
        }
        // The same pointer in two spaces: the world point gives the distance, the local one is
        // tested against the rectangle, edges included.
        const auto world = RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, point, camera);
        const auto inside = RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, point, camera);
        if (!world || !inside) {
            return;
        }
        const Vector2 local = *inside;
        const Rect area = rect.GetRect();
        if (local.x < area.x || local.x > area.x + area.width || local.y < area.y ||
            local.y > area.y + area.height) {
            return;
        }
        if (!graphic.IsRaycastLocationValid(local)) {
            return;
        }
        RaycastResult hit;
        hit.gameObject = &graphic.gameObject();
        hit.module = &raycaster;
        // Measured along the ray's direction. Hits without a camera all get 0 and are told apart
        // by sorting order, depth or index.
        hit.distance = camera ? glm::dot(*world - ray.origin, ray.direction) : 0.0f;
        hit.depth = depth;
        hit.sortingOrder = own.EffectiveSortingOrder();
        hit.screenPosition = point;
        hit.worldPosition = *world;
        // The vector is shared by all raycasters, so this is the hit's place in the overall order
        // of finding, the last tie-breaker in Before.
        hit.index = static_cast<int>(results.size());
        results.push_back(hit);
    }

    GraphicRaycaster& raycaster;
    Canvas& own;
    Camera* camera;
    Vector2 point;
    std::vector<RaycastResult>& results;
    Ray ray;
    int order = 0;
};

} // namespace

void GraphicRaycaster::Describe(Properties<GraphicRaycaster>& properties) {
    properties.Field("IgnoreReversedGraphics", &GraphicRaycaster::IgnoreReversedGraphics);
}

void GraphicRaycaster::OnCreate() {
    RequireRect(gameObject());
}

Camera* GraphicRaycaster::EventCamera() const {
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas ? canvas->EventCamera() : nullptr;
}

int GraphicRaycaster::SortOrderPriority() const {
    auto* canvas = GetComponent<Canvas>();
    // INT_MIN puts world-space canvases after screen-space ones wherever camera depth has not
    // already decided.
    if (!canvas || !canvas->RootCanvas()->IsScreenSpace()) {
        return INT_MIN;
    }
    return canvas->EffectiveSortingOrder();
}

const Object* GraphicRaycaster::RootRaycaster() const {
    auto* canvas = GetComponent<Canvas>();
    return canvas ? DrawRootOf(*canvas) : static_cast<const Object*>(this);
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled()) {
        return;
    }
    Canvas* root = canvas->RootCanvas();
    if (!root->Enabled()) {
        return;
    }
    // Off the screen, a pointer counts only through a camera, and only inside the part of the
    // screen that camera covers.
    if (!root->IsScreenSpace()) {
        const Camera* camera = canvas->EventCamera();
        if (!camera || !camera->PixelRect().Contains(eventData.position)) {
            return;
        }
    }
    GraphicHitWalk(*this, *canvas, eventData, results).Run(*DrawRootOf(*canvas));
}

std::vector<RaycastResult> RaycastAll(const PointerEventData& eventData) {
    std::vector<RaycastResult> results;
    if (!Engine::Exists()) {
        return results;
    }
    for (BaseRaycaster* raycaster : Engine::Current().GetScene().FindObjectsOfType<BaseRaycaster>()) {
        if (raycaster->IsActiveAndEnabled()) {
            raycaster->Raycast(eventData, results);
        }
    }
    // Hits that Before cannot separate keep the order in which they were found.
    std::stable_sort(results.begin(), results.end(), Before);
    return results;
}

} // namespace korvel
