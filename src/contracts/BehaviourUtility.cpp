/*
 * Turns a launcher's target text into one behaviour and starts it, and measures what an object
 * shows. A target is split into an optional container and an Id; the container is looked up in the
 * current scene, and the Id is then matched on that one object, not on its children. Collider
 * fitting and bounds gathering walk the same three sources in turn: meshes, skinned meshes and UI
 * rectangles. The class keeps no state between calls, but starting behaviours, adding colliders
 * and discarding a record's object all change the scene.
 */
#include "contracts/BehaviourUtility.h"

#include "base/Log.h"
#include "contracts/IContentObjects.h"
#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/physics/Collider.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/SkinnedMeshRenderer.h"
#include "engine/render/resources/Mesh.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

#include <cmath>

namespace Korvel {

using namespace korvel;

namespace {

/// The Id a target's behaviour text names: everything after its first blank, or all of it.
std::string IdOf(const std::string& behaviourText) {
    const std::size_t blank = behaviourText.find(' ');
    // "Play b12" gives "b12", while "Play b12 x" gives "b12 x", because later blanks stay part of
    // the Id.
    return blank == std::string::npos ? behaviourText : behaviourText.substr(blank + 1);
}

AbstractKorvelBehaviour* BehaviourWithId(const GameObject& object, const std::string& id) {
    for (AbstractKorvelBehaviour* behaviour : object.GetComponents<AbstractKorvelBehaviour>()) {
        if (behaviour->Id == id) {
            return behaviour;
        }
    }
    return nullptr;
}

// Loaded content takes precedence, so a trigger with the same Id is reached only when no content
// object has it.
GameObject* ContainerOf(Scene& scene, const std::string& containerId) {
    if (auto* contentObjects = scene.FindObjectOfType<IContentObjects>()) {
        if (GameObject* content = contentObjects->GetFromInstantiatedObjects(containerId)) {
            return content;
        }
    }
    for (IContentParent* parent : scene.FindObjectsOfType<IContentParent>()) {
        if (parent->LoadedTriggerId() == containerId) {
            // IContentParent is not itself a Component, so this casts across to the implementing
            // object's other base. The reference form throws std::bad_cast if an implementer is no
            // Component.
            return &dynamic_cast<Component&>(*parent).gameObject();
        }
    }
    return nullptr;
}

} // namespace

void BehaviourUtility::InitTargetBehaviour(GameObject* ownerGO, const std::string& target) {
    if (target.empty()) {
        return;
    }
    const std::size_t semicolon = target.find(';');
    AbstractKorvelBehaviour* found = nullptr;
    if (semicolon == std::string::npos) {
        if (!ownerGO) {
            return;
        }
        const std::string id = IdOf(target);
        Log::Info("trying to call behaviour {} with id: {}", target, id);
        found = BehaviourWithId(*ownerGO, id);
        if (!found) {
            Log::Warning("No behaviour found for target: {}", target);
            return;
        }
    } else {
        const std::string containerId = target.substr(0, semicolon);
        std::string behaviourText = target.substr(semicolon + 1);
        // Text from a second semicolon on is dropped: "c7;Play b12;x" leaves container "c7" and
        // "Play b12". Without one, find returns npos and the whole text stays.
        behaviourText = behaviourText.substr(0, behaviourText.find(';'));
        GameObject* container = ContainerOf(Scene::Current(), containerId);
        if (!container || behaviourText.empty()) {
            return;
        }
        const std::string id = IdOf(behaviourText);
        Log::Info("trying to call behaviour {} with id: {}", behaviourText, id);
        found = BehaviourWithId(*container, id);
        if (!found) {
            return;
        }
    }
    static_cast<IKorvelBehaviour*>(found)->Init();
}

void BehaviourUtility::EnsureCollider(GameObject* GO, bool ignoreChildren) {
    if (!GO) {
        return;
    }
    const bool hasCollider = ignoreChildren ? GO->GetComponent<Collider>() != nullptr
                                            : GO->GetComponentInChildren<Collider>(true) != nullptr;
    if (!hasCollider) {
        AddBoxCollidersToChildBounds(*GO);
    }
}

// Existing colliders are not checked here, so a second call adds a second set of boxes;
// EnsureCollider calls it only after finding none. An object that has both a mesh and a rectangle
// gets a box for each.
void BehaviourUtility::AddBoxCollidersToChildBounds(GameObject& GO) {
    const auto addBox = [](GameObject& object, Vector3 center, Vector3 size) {
        auto* box = object.AddComponent<BoxCollider>();
        box->Center = center;
        box->Size = size;
    };
    for (MeshFilter* filter : GO.GetComponentsInChildren<MeshFilter>(true)) {
        if (filter->SharedMesh) {
            const Bounds& bounds = filter->SharedMesh->GetBounds();
            addBox(filter->gameObject(), bounds.center, bounds.Size());
        }
    }
    for (SkinnedMeshRenderer* skinned : GO.GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        if (skinned->SharedMesh) {
            const Bounds& bounds = skinned->SharedMesh->GetBounds();
            addBox(skinned->gameObject(), bounds.center, bounds.Size());
        }
    }
    // A rectangle's box lies in its own plane, in its own units: its object's transform already
    // carries the canvas's scale and turn, so the box covers what is drawn wherever the canvas is.
    for (RectTransform* rect : GO.GetComponentsInChildren<RectTransform>(true)) {
        const Rect area = rect->GetRect();
        // The rectangle's x and y are its lower corner relative to the pivot, so half the size is
        // added to reach the centre: x -50, y -20, 100 by 40 gives centre (0, 0, 0).
        addBox(rect->gameObject(), {area.x + area.width / 2, area.y + area.height / 2, 0},
               {area.width, area.height, 0});
    }
}

Bounds BehaviourUtility::GetRectTransformBounds(const RectTransform* rectTransform) {
    Bounds bounds;
    if (!rectTransform) {
        return bounds;
    }
    const Canvas* canvas = rectTransform->gameObject().GetComponentInParent<Canvas>();
    if (!canvas) {
        return bounds;
    }
    const Rect area = rectTransform->GetRect();
    const Vector3 canvasScale = canvas->transform().LocalScale();
    bounds.center = rectTransform->transform().Position();
    // Extents are half sizes: 200 by 100 units at canvas scale 0.01 become (1, 0, 0.5). The height
    // goes to z, which lays the rectangle flat.
    bounds.extents = Vector3(area.width * canvasScale.x, 0, area.height * canvasScale.y) * 0.5f;
    return bounds;
}

Bounds BehaviourUtility::GetLocalBounds(const GameObject& GO) {
    std::vector<Bounds> all;
    for (MeshFilter* filter : GO.GetComponentsInChildren<MeshFilter>(true)) {
        if (filter->SharedMesh) {
            all.push_back(filter->SharedMesh->GetBounds());
        }
    }
    for (SkinnedMeshRenderer* skinned : GO.GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        if (skinned->SharedMesh) {
            all.push_back(skinned->SharedMesh->GetBounds());
        }
    }
    for (RectTransform* rect : GO.GetComponentsInChildren<RectTransform>(true)) {
        all.push_back(GetRectTransformBounds(rect));
    }
    if (all.empty()) {
        // The second value is a half size, so 0.5 makes a box one unit wide.
        return Bounds{GO.transform().Position(), Vector3(0.5f)};
    }
    // Starts from a real entry rather than a default Bounds, which would otherwise be taken into
    // the result. Encapsulating the first entry again in the loop changes nothing.
    Bounds result = all.front();
    for (const Bounds& bounds : all) {
        result.Encapsulate(bounds);
    }
    return result;
}

float BehaviourUtility::DistanceBetweenCoordinates(double lat1, double lon1, double lat2, double lon2) {
    // Degrees to radians through the single-precision value of pi / 180.
    constexpr double k = static_cast<double>(0.0174532924f);
    const double sinLat = std::sin((lat2 - lat1) * k / 2);
    const double sinLon = std::sin((lon2 - lon1) * k / 2);
    const double a = sinLat * sinLat + std::cos(lat1 * k) * std::cos(lat2 * k) * sinLon * sinLon;
    // One degree of latitude along a meridian gives c of about 0.01745, and so a result of about
    // 111,319 metres.
    const double c = 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
    // The value narrows to float before it is scaled to metres, so the result carries about seven
    // significant digits and long distances are coarser than short ones.
    const float kilometres = static_cast<float>(c * 6378.137);
    return kilometres * 1000.0f;
}

GameObject& BehaviourUtility::ObjectOf(const IContentParent& parent) {
    return dynamic_cast<const Component&>(parent).gameObject();
}

void BehaviourUtility::DiscardBehaviourObject(Component& component, std::type_index wanted) {
    if (dynamic_cast<AbstractKorvelBehaviour*>(&component)) {
        const TypeEntry* entry = component.GetScene().Types().Find(wanted);
        std::string name = entry ? entry->name : wanted.name();
        // Keeps what follows the last dot. Without a dot, rfind returns npos, and adding 1 wraps
        // it to 0, so the whole name stays.
        name = name.substr(name.rfind('.') + 1);
        Log::Warning("Casting to {} failed", name);
    }
    // Destroys the whole object, not just the component, so pass only a component whose object was
    // made to hold it. The reference must not be used afterwards.
    component.GetScene().DestroyImmediate(&component.gameObject());
}

} // namespace Korvel
