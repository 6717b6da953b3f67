/*
 * Builds one stroke's object and keeps its tube mesh up to date. Create sets up the object, its
 * material and the scaled shape; AddSample and Rebuild fill the list of samples. Draw then turns
 * that list into frames in the object's local space and extrudes the shape along them. Each sweep
 * goes through the whole list again, so a sample costs more as the stroke grows.
 */
#include "games/brush/BrushStroke.h"

#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "games/brush/BrushShapes.h"
#include "games/brush/StrokeFrames.h"
#include "views/MeshTools.h"

#include <algorithm>

namespace Korvel {

using korvel::Vector3;

std::optional<BrushStroke> BrushStroke::Create(korvel::Transform& parent, Vector3 start,
                                               const BrushSettings& settings) {
    std::shared_ptr<korvel::Mesh> shape = BrushShapes::Load(settings.shape);
    // Tested before the object is created, so an unknown shape leaves nothing behind in the scene.
    if (!shape) {
        return std::nullopt;
    }
    BrushStroke stroke;
    stroke.settings = settings;
    korvel::GameObject* object = parent.gameObject().GetScene().CreateObject("Stroke");
    object->transform().SetParent(&parent, true);
    stroke.object = object;
    auto* renderer = object->AddComponent<korvel::MeshRenderer>();
    auto material = std::make_shared<korvel::Material>("Standard");
    material->SetMainColor(settings.color);
    material->SetFloat("_Metallic", settings.metallic);
    material->SetFloat("_Glossiness", settings.smoothness == 0 ? 0.5f : settings.smoothness);
    renderer->SetSharedMaterial(std::move(material));
    // Until the first sweep the tube is just a copy of the cap, which should not be seen.
    renderer->SetEnabled(false);
    stroke.renderer = renderer;
    object->transform().SetPosition(start);
    stroke.shape = MeshTools::ScaleMesh(std::move(shape), settings.scale);
    stroke.minDistance = MinDistanceFor(settings.scale);
    // Two meshes are needed: every sweep reads the shape and overwrites the tube.
    stroke.tube = std::make_shared<korvel::Mesh>(*stroke.shape);
    stroke.tube->MarkDynamic();
    object->AddComponent<korvel::MeshFilter>()->SetMesh(stroke.tube);
    // Found once, since the shape does not change after scaling and each sweep can reuse its
    // edges.
    stroke.shapeEdges = Utils::MeshExtrusion::BuildManifoldEdges(*stroke.shape);
    return stroke;
}

float BrushStroke::MinDistanceFor(float scale) {
    // Scale 1 gives 0.01; scale 0.2 would give 0.002 and is raised to 0.005; scale 20 would give
    // 0.2 and is cut to 0.1.
    return std::clamp(scale * 0.01f, 0.005f, 0.1f);
}

bool BrushStroke::AddSample(Vector3 point) {
    if (!object) {
        return false;
    }
    if (!sections.empty()) {
        const Vector3 step = point - sections.front()->Point.ToVector3();
        // Compares squares, which spares a root. A repeated point has length 0 and is dropped too.
        if (glm::dot(step, step) <= minDistance * minDistance) {
            return false;
        }
    }
    auto section = std::make_shared<FloatBrushSection>();
    section->Point = SerializableVec3(point);
    section->Matrix = SerializableMatrix(object->transform().LocalToWorld());
    sections.insert(sections.begin(), std::move(section));
    ShowWhenDrawable();
    Draw();
    return true;
}

void BrushStroke::Rebuild(std::vector<std::shared_ptr<FloatBrushSection>> saved) {
    sections = std::move(saved);
    Draw();
    if (renderer) {
        renderer->SetEnabled(true);
    }
}

void BrushStroke::ShowWhenDrawable() {
    // True just once while sampling, when the second sample arrives.
    if (sections.size() == 2 && renderer) {
        renderer->SetEnabled(true);
    }
}

void BrushStroke::Draw() {
    // Two points are the least that give a direction, and the cap offset below reads the last two
    // entries.
    if (sections.size() < 2 || !object) {
        return;
    }
    std::vector<Vector3> points;
    points.reserve(sections.size());
    for (const auto& section : sections) {
        points.push_back(section->Point.ToVector3());
    }
    const std::vector<korvel::Matrix4> frames =
        StrokeFrames::Build(points, object->transform().WorldToLocal(), previousRotation);
    // The sweep's start cap is reflected about the stroke's origin, its first point: this moves it
    // back onto the tube's start.
    const Vector3 firstCapDiff = points[points.size() - 1] - points[points.size() - 2];
    Utils::MeshExtrusion::ExtrudeMesh(*shape, *tube, frames, shapeEdges, false, firstCapDiff);
}

int BrushStroke::VertexCount() const {
    return tube ? tube->VertexCount() : 0;
}

} // namespace Korvel
