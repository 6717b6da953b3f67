/*
 * Keeps a renderer's material slots and works out its world bounds. GetMaterial and GetMaterials
 * both go through OwnCopy, which swaps a slot's shared material for a private copy and records its
 * address in ownCopies, so that later calls hand back the same copy. WorldBounds feeds LocalBounds
 * and the object's matrix to TransformBounds.
 */
#include "engine/render/components/Renderer.h"

#include "engine/render/resources/Material.h"

#include <limits>

namespace korvel {

void Renderer::Describe(Properties<Renderer>& properties) {
    properties.Field("Materials", &Renderer::SharedMaterials);
    properties.Field("CastShadows", &Renderer::CastShadows);
    properties.Field("ReceiveShadows", &Renderer::ReceiveShadows);
    properties.Field("SortingOrder", &Renderer::SortingOrder);
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return SharedMaterials.empty() ? nullptr : SharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (SharedMaterials.empty()) {
        SharedMaterials.push_back(std::move(material));
    } else {
        SharedMaterials.front() = std::move(material);
    }
}

std::shared_ptr<Material> Renderer::OwnCopy(std::size_t slot) {
    // A reference, so that assigning the copy below replaces the slot itself and later draws use
    // it.
    std::shared_ptr<Material>& material = SharedMaterials[slot];
    if (!material) {
        return nullptr;
    }
    if (std::find(ownCopies.begin(), ownCopies.end(), material.get()) != ownCopies.end()) {
        return material;
    }
    auto copy = std::make_shared<Material>(*material);
    copy->SetName(material->Name() + " (Instance)");
    material = copy;
    ownCopies.push_back(copy.get());
    return copy;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    return SharedMaterials.empty() ? nullptr : OwnCopy(0);
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    std::vector<std::shared_ptr<Material>> copies;
    for (std::size_t slot = 0; slot < SharedMaterials.size(); ++slot) {
        copies.push_back(OwnCopy(slot));
    }
    return copies;
}

Bounds Renderer::WorldBounds() const {
    return TransformBounds(LocalBounds(), transform().LocalToWorld());
}

Bounds TransformBounds(const Bounds& local, const Matrix4& matrix) {
    const Vector3 center = MultiplyPoint(matrix, local.center);
    Vector3 extents(0);
    for (int axis = 0; axis < 3; ++axis) {
        for (int column = 0; column < 3; ++column) {
            // Absolute values add up each axis's worst case without visiting the corners. Turned
            // 90 degrees about Z, extents (2, 1, 0) become (1, 2, 0): x takes its size from column
            // 1, y from column 0.
            extents[axis] += std::abs(matrix[column][axis]) * local.extents[column];
        }
    }
    return {center, extents};
}

} // namespace korvel
