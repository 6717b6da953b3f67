/*
 * Runs four walks over the object tree below a root: widths calculated, widths applied, heights
 * calculated, heights applied. RebuildIfChanged skips them when a 64-bit key gathered from the
 * same tree equals the one stored for that root. The stored keys live in one Static table, which
 * MarkLayoutForRebuild also edits to force the next check to run. ForceRebuildLayoutImmediate
 * neither reads nor writes that table.
 */
#include "engine/gui/layout/LayoutRebuilder.h"

#include "base/Statics.h"
#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/ChangeKey.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/layout/LayoutInterfaces.h"
#include "engine/scene/ComponentCast.h"

#include <unordered_map>

namespace korvel {
namespace {

struct LayoutKeys {
    /// The key of each canvas's last layout, by the instance id of its rectangle's object.
    std::unordered_map<int, std::uint64_t> lastKey;
};

template <class Interface>
void ForEachLive(GameObject& object, const auto& visit) {
    for (Component* component : object.Components()) {
        if (auto* match = ComponentCast<Interface>(component); match && component->IsActiveAndEnabled()) {
            visit(*match);
        }
    }
}

// Recurses before visiting the node's own elements, so a group reads child sizes that are already
// up to date. An inactive child is skipped with everything below it.
void Calculate(Transform& node, bool horizontal) {
    for (Transform* child : node.Children()) {
        if (child->gameObject().ActiveSelf()) {
            Calculate(*child, horizontal);
        }
    }
    ForEachLive<ILayoutElement>(node.gameObject(), [horizontal](ILayoutElement& element) {
        if (horizontal) {
            element.CalculateLayoutInputHorizontal();
        } else {
            element.CalculateLayoutInputVertical();
        }
    });
}

// Visits the node before its children, the reverse of Calculate: a child divides its space only
// after its parent has set that space.
void Control(Transform& node, bool horizontal) {
    auto apply = [horizontal](ILayoutController& controller) {
        if (horizontal) {
            controller.SetLayoutHorizontal();
        } else {
            controller.SetLayoutVertical();
        }
    };
    ForEachLive<ILayoutSelfController>(node.gameObject(), apply);
    // Self controllers match this interface too, so without the cast test a fitter would be
    // applied twice.
    ForEachLive<ILayoutController>(node.gameObject(), [&](ILayoutController& controller) {
        if (!dynamic_cast<ILayoutSelfController*>(&controller)) {
            apply(controller);
        }
    });
    for (Transform* child : node.Children()) {
        if (child->gameObject().ActiveSelf()) {
            Control(*child, horizontal);
        }
    }
}

// Feeds the key in tree order, so reordering, adding or deactivating children changes it even when
// no setting does.
void AddInputs(Transform& node, ChangeKey& key) {
    GameObject& object = node.gameObject();
    key.Add(object.InstanceId());
    for (Component* component : object.Components()) {
        if (!component->IsActiveAndEnabled()) {
            continue;
        }
        if (const auto* element = ComponentCast<const ILayoutElement>(component)) {
            element->AddLayoutInputs(key);
        }
        if (const auto* controller = ComponentCast<const ILayoutController>(component)) {
            controller->AddLayoutInputs(key);
        }
        if (const auto* ignorer = ComponentCast<const ILayoutIgnorer>(component)) {
            key.Add(ignorer->IgnoreLayout());
        }
    }
    for (Transform* child : node.Children()) {
        if (child->gameObject().ActiveSelf()) {
            AddInputs(*child, key);
        }
    }
    // Without this marker, A holding B and C, and A holding B which holds C, would both add the
    // ids A, B, C. With it they add A, B, -1, C, -1, -1 and A, B, C, -1, -1, -1.
    key.Add(-1); // the end of this object's children
}

std::uint64_t KeyOf(RectTransform& root) {
    ChangeKey key;
    AddInputs(root.transform(), key);
    return key.Value();
}

} // namespace

namespace LayoutRebuilder {

void ForceRebuildLayoutImmediate(RectTransform& root) {
    Transform& node = root.transform();
    Calculate(node, true);
    Control(node, true);
    // Heights are calculated only after widths have been applied, since an element's height may
    // depend on its final width.
    Calculate(node, false);
    Control(node, false);
}

bool RebuildIfChanged(RectTransform& root) {
    auto& keys = Static<LayoutKeys>().lastKey;
    const int id = root.gameObject().InstanceId();
    const std::uint64_t before = KeyOf(root);
    const auto found = keys.find(id);
    if (found != keys.end() && found->second == before) {
        return false;
    }
    ForceRebuildLayoutImmediate(root);
    // The layout's own results (sizes it set) are part of the key: keep the key they give.
    keys[id] = KeyOf(root);
    return true;
}

// Climbs to the root and keeps the last Canvas met, so with nested canvases the outermost one's
// key is dropped. With no canvas above, the id of the rectangle's own object is used; erasing an
// id that has no key does nothing.
void MarkLayoutForRebuild(RectTransform& rect) {
    Transform* top = &rect.transform();
    for (Transform* at = top; at; at = at->Parent()) {
        if (at->gameObject().GetComponent<Canvas>()) {
            top = at;
        }
    }
    Static<LayoutKeys>().lastKey.erase(top->gameObject().InstanceId());
}

} // namespace LayoutRebuilder
} // namespace korvel
