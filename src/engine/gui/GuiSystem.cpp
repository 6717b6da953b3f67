/*
 * Drives the UI update once per frame and finds on-screen controls by name or text for Inspection.
 * The system hooks into the current renderer, whose BeforeDraw event and the system's own Draw
 * both lead to UpdateOnce, while overlay canvases are drawn from DrawOverlay. For lookups it walks
 * the canvases in drawing order, collects matching controls, and tests points on them with the
 * same raycast that serves pointer events, so that an answer is a point where a tap arrives.
 */
#include "engine/gui/GuiSystem.h"

#include "engine/gui/controls/Selectable.h"
#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/CanvasGroup.h"
#include "engine/gui/core/CanvasUpdate.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/core/RectTransformUtility.h"
#include "engine/gui/events/EventHandlers.h"
#include "engine/gui/events/Raycasters.h"
#include "engine/gui/graphics/Graphic.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteBatch.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Scene.h"
#include "platform/phone/Screen.h"

#include <functional>

namespace korvel {
namespace {

// A control is an object with at least one active, enabled component that is a Selectable or
// handles pointer clicks or presses; disabled components do not count.
bool IsControl(const GameObject& object) {
    for (const Component* component : object.Components()) {
        if (!component->IsActiveAndEnabled()) {
            continue;
        }
        if (ComponentCast<const Selectable>(component) ||
            ComponentCast<const IPointerClickHandler>(component) ||
            ComponentCast<const IPointerDownHandler>(component)) {
            return true;
        }
    }
    return false;
}

/// Whether `object` or an active object below it shows `text`.
bool ShowsTextBelow(const GameObject& object, std::string_view text) {
    // The text must match exactly and in full. The object's own active state is not checked here,
    // but inactive children are skipped with all that lies below them.
    if (const auto shown = Inspection::ShownText(object); shown && *shown == text) {
        return true;
    }
    for (const Transform* child : object.transform().Children()) {
        if (child->gameObject().ActiveSelf() && ShowsTextBelow(child->gameObject(), text)) {
            return true;
        }
    }
    return false;
}

/// Whether a tap at `point` would reach `control`: the topmost hit is it or lies below it.
bool Reaches(const GameObject& control, Vector2 point) {
    PointerEventData probe;
    probe.position = point;
    const std::vector<RaycastResult> hits = RaycastAll(probe);
    if (hits.empty()) {
        return false;
    }
    // The topmost hit decides alone. A hit on a label inside a button counts for the button, while
    // a panel lying over it makes the point unusable.
    const GameObject* top = hits.front().gameObject.Get();
    return top && top->transform().IsChildOf(&control.transform());
}

} // namespace

GuiSystem::GuiSystem() {
    Inspection::AddLocator(this);
    Attach();
}

GuiSystem::~GuiSystem() {
    Inspection::RemoveLocator(this);
}

// Runs in the constructor and at each frame start, so a renderer that appears later or is replaced
// gets picked up. The comparison keeps the same renderer from being subscribed twice; a null
// renderer is remembered too, so the next one counts as new.
void GuiSystem::Attach() {
    RenderSystem* renderer = RenderSystem::Current();
    if (renderer == attached) {
        return;
    }
    attached = renderer;
    if (!renderer) {
        return;
    }
    renderer->BeforeDraw.Subscribe(this, [this] { UpdateOnce(); });
    renderer->DrawOverlay.Subscribe(this, [](SpriteBatch& batch) { CanvasUpdate::DrawOverlay(batch); });
}

void GuiSystem::FrameStart() {
    Attach();
}

void GuiSystem::Draw() {
    UpdateOnce();
}

void GuiSystem::UpdateOnce() {
    const std::int64_t frame = Time::FrameCount();
    if (frame == updatedFrame) {
        return;
    }
    // Marked before the update runs, so a call that comes back here during UpdateAll returns at
    // once instead of recursing.
    updatedFrame = frame;
    CanvasUpdate::UpdateAll();
}

// Answers the centre of the rectangle without testing whether it is on screen or covered. Objects
// lacking a RectTransform or a canvas give nullopt.
std::optional<Vector2> GuiSystem::ScreenPointOf(const GameObject& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    Canvas* canvas = FindCanvas(object);
    if (!rect || !canvas) {
        return std::nullopt;
    }
    const Vector3 center = object.transform().TransformPoint(Vector3(rect->GetRect().Center(), 0));
    return RectTransformUtility::WorldToScreenPoint(canvas->EventCamera(), center);
}

std::optional<Vector2> GuiSystem::FindControl(std::string_view textOrName) {
    if (!Engine::Exists()) {
        return std::nullopt;
    }
    // Bypasses UpdateOnce so that positions are current even if the UI changed after this frame's
    // update. updatedFrame stays untouched, so the regular update still takes place.
    CanvasUpdate::UpdateAll();
    // Controls in drawing order: the last one found is the topmost.
    std::vector<GameObject*> controls;
    std::function<void(Transform&, bool)> visit = [&](Transform& node, bool isRoot) {
        GameObject& object = node.gameObject();
        if (!object.ActiveSelf()) {
            return;
        }
        // A nested canvas that is itself a draw root is walked from the list of roots below;
        // entering it here as well would list its controls twice and out of order. A disabled one
        // is skipped with its subtree.
        if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !isRoot) {
            if (!nested->Enabled() || nested->IsDrawRoot()) {
                return;
            }
        }
        if (GroupStateOf(object).alpha <= 0) {
            return;
        }
        // Parents are added before their children, so when an outer and an inner control both
        // match, the reverse walk tries the inner one first.
        if (IsControl(object) && (object.Name() == textOrName || ShowsTextBelow(object, textOrName))) {
            controls.push_back(&object);
        }
        for (Transform* child : node.Children()) {
            visit(*child, false);
        }
    };
    // Overlay roots go last because they are drawn on top, which makes their controls the first to
    // be tried.
    std::vector<Canvas*> roots = CanvasUpdate::DrawRoots(false);
    const std::vector<Canvas*> overlays = CanvasUpdate::DrawRoots(true);
    roots.insert(roots.end(), overlays.begin(), overlays.end());
    for (Canvas* root : roots) {
        visit(root->transform(), true);
    }
    const Vector2 screen(Screen::Width(), Screen::Height());
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        GameObject& control = **it;
        const auto* rect = control.GetComponent<RectTransform>();
        Canvas* canvas = FindCanvas(control);
        if (!rect || !canvas) {
            continue;
        }
        // The centre first, then points spread over the rectangle, for a control partly covered.
        const Rect area = rect->GetRect();
        static const Vector2 spots[] = {{0.5f, 0.5f},   {0.25f, 0.5f},  {0.75f, 0.5f},
                                        {0.5f, 0.25f},  {0.5f, 0.75f},  {0.15f, 0.15f},
                                        {0.85f, 0.15f}, {0.15f, 0.85f}, {0.85f, 0.85f}};
        for (Vector2 spot : spots) {
            // Spots are fractions of the rectangle: with a minimum of (-50, -20) and a size of 100
            // by 40, spot (0.25, 0.5) gives the local point (-25, 0).
            const Vector2 local = area.Min() + Vector2(area.width, area.height) * spot;
            const Vector3 world = control.transform().TransformPoint(Vector3(local, 0));
            const Vector2 point = RectTransformUtility::WorldToScreenPoint(canvas->EventCamera(), world);
            // The far edges are exclusive: on a screen 1080 wide, x = 1079 is inside and x = 1080
            // is not.
            if (point.x < 0 || point.y < 0 || point.x >= screen.x || point.y >= screen.y) {
                continue;
            }
            if (Reaches(control, point)) {
                return point;
            }
        }
    }
    // Reached when nothing matches or when each matching control is off screen or covered at all
    // the spots tried; a covered control first gives way to the next one beneath it.
    return std::nullopt;
}

} // namespace korvel
