#pragma once

#include "base/Maths.h"
#include "client/models/Behavior.h"
#include "contracts/AbstractKorvelBehaviour.h"
#include "contracts/IContentParent.h"
#include "contracts/RecordLoader.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <typeindex>
#include <vector>

namespace korvel {
class RectTransform;
}

namespace Korvel {

/// What behaviours share: firing a behaviour by a launcher's target, reading a behaviour record
/// as data, the sibling restrictions of a content item, colliders fitted to content, and the
/// distance between two coordinates.
class BehaviourUtility {
public:
    /// Starts the behaviour a launcher on `ownerGO` names by `target`:
    ///   "Label Id"                 the behaviour with that Id on `ownerGO` itself (the label,
    ///                              up to the first blank, is ignored; no blank: all of it is the Id);
    ///   "Container;Label Id"       the behaviour with that Id on the content object whose content
    ///                              has the Id `Container`, else on the content parent of the
    ///                              trigger with that Id.
    /// Ids match exactly; the first match in component order starts. A local target that names
    /// nothing is logged; a container target that names nothing does nothing.
    static void InitTargetBehaviour(korvel::GameObject* ownerGO, const std::string& target);

    /// Reads one content-behaviour record as a T on a throw-away object "BehaviourObject", which
    /// the caller destroys with the component. Null when the type is unknown or is no T (and then
    /// nothing is left behind).
    template <class T>
    static T* GetBehaviourObject(KorvelLibrary::Models::Behavior& record) {
        korvel::Component* component = RecordLoader::LoadBehaviourObject(record);
        if (!component) {
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(component);
        if (!typed) {
            DiscardBehaviourObject(*component, typeid(T));
        }
        return typed;
    }

    /// The first T of each child of the content parent above `contentObject`, in child order,
    /// and in `contentIndex` the place of `contentObject`'s own (-1 when it has none or there is
    /// no content parent). Children without a T are skipped.
    template <class T>
    static std::vector<T*> GetCurrentRestrictionList(korvel::GameObject* contentObject, int& contentIndex) {
        contentIndex = -1;
        std::vector<T*> list;
        auto* parent = contentObject ? contentObject->GetComponentInParent<IContentParent>() : nullptr;
        if (!parent) {
            return list;
        }
        for (korvel::Transform* child : ObjectOf(*parent).transform().Children()) {
            T* restriction = child->gameObject().GetComponent<T>();
            if (!restriction) {
                continue;
            }
            if (&child->gameObject() == contentObject) {
                contentIndex = static_cast<int>(list.size());
            }
            list.push_back(restriction);
        }
        return list;
    }

    /// Makes `GO` tappable: when it has no collider (with `ignoreChildren`, on itself; otherwise on
    /// itself or below, inactive objects too), fits box colliders to what it shows. Null is ignored.
    static void EnsureCollider(korvel::GameObject* GO, bool ignoreChildren);
    /// A box collider on every object at or below `GO` (inactive ones too) that has a mesh, a
    /// skinned mesh or a UI rectangle, fitted to it in the object's own space.
    static void AddBoxCollidersToChildBounds(korvel::GameObject& GO);
    /// A UI rectangle laid flat: (width x canvas scale x, 0, height x canvas scale y) around the
    /// rectangle's world position. Empty bounds without a rectangle or a canvas above it.
    static korvel::Bounds GetRectTransformBounds(const korvel::RectTransform* rectTransform);
    /// The box around every mesh, skinned mesh and UI rectangle bounds at or below `GO` (inactive
    /// ones too); with none, a unit box around the object's position.
    static korvel::Bounds GetLocalBounds(const korvel::GameObject& GO);

    /// Great-circle distance in metres between two points in degrees (haversine, on the earth's
    /// equatorial radius).
    static float DistanceBetweenCoordinates(double lat1, double lon1, double lat2, double lon2);

private:
    static korvel::GameObject& ObjectOf(const IContentParent& parent);
    /// Logs a record that is no `wanted` (when it is a behaviour at all) and destroys its holder.
    static void DiscardBehaviourObject(korvel::Component& component, std::type_index wanted);
};

} // namespace Korvel
