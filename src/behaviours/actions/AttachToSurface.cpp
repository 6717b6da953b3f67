/*
 * Lends this object's material to a named mesh in the same tree, in a task that Init starts at
 * once or leaves to the first OnEnable when the object is inactive.
 */
#include "behaviours/actions/AttachToSurface.h"

#include "behaviours/ContentSearch.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/components/SkinnedMeshRenderer.h"

namespace Korvel::Behaviours {

void AttachToSurface::Init() {
    if (gameObject().ActiveInHierarchy()) {
        StartTask(attach());
    } else {
        initOnEnable = true;
    }
}

void AttachToSurface::OnEnable() {
    if (initOnEnable) {
        // Cleared before starting, so that enabling the object again later does not attach a
        // second time.
        initOnEnable = false;
        StartTask(attach());
    }
}

korvel::Task AttachToSurface::attach() {
    auto endOfFrame = korvel::EndOfFrame();
    co_await endOfFrame;
    korvel::GameObject* surface = nullptr;
    // Starts at the topmost object, so the mesh may lie outside this content's own branch.
    const std::vector<korvel::GameObject*> tree = Subtree(transform().Root().gameObject());
    for (korvel::GameObject* object : tree) {
        if (object->Name() == MeshName && object->GetComponent<korvel::MeshFilter>()) {
            surface = object;
            break;
        }
    }
    // Skinned meshes are tried only when no MeshFilter object has the name, even if a skinned one
    // comes earlier in the tree.
    for (auto it = tree.begin(); !surface && it != tree.end(); ++it) {
        if ((*it)->Name() == MeshName && (*it)->GetComponent<korvel::SkinnedMeshRenderer>()) {
            surface = *it;
        }
    }
    if (!surface) {
        // Without a surface the content keeps its size and Done is not called.
        co_return;
    }
    auto* own = GetComponent<korvel::Renderer>();
    auto* target = surface->GetComponent<korvel::Renderer>();
    if (own && own->SharedMaterial() && target) {
        // The same material object, so that what changes it (a playing video) shows on the surface.
        target->SharedMaterials = {own->SharedMaterial()};
    }
    // Zero scale hides the content while its object stays active.
    transform().SetLocalScale({0, 0, 0});
    Done();
}

} // namespace Korvel::Behaviours
