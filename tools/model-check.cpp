// korvel-model-check [--draw] [--shot OUT.png [--pose SECONDS]] FILE...: decodes each glTF model as
// the app would (validation, Draco, meshopt, pictures) and prints one JSON line per file with what
// loaded or why it failed. With --draw, each model that loads is also placed and drawn once,
// headless; --shot writes a picture of the (last) model, lit by a sun with shadows on a floor,
// posed at SECONDS into its first animation.
#include "engine/assets/GltfImport.h"
#include "engine/assets/ModelAsset.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/resources/Material.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "platform/Files.h"
#include "platform/Image.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <string>

// Arguments are handled in one pass from left to right, so an option affects only the files after
// it: with "a.glb --draw b.glb" both are decoded but only b.glb is drawn. The exit status is 0
// when every file decodes, 1 when some do not, and 2 when a picture cannot be made or written.
int main(int argc, char** argv) {
    using namespace korvel;
    bool draw = false;
    std::string shot;
    // Negative means no pose was asked for; 0 is a real request for the animation's start.
    float pose = -1;
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string file = argv[i];
        if (file == "--draw") {
            draw = true;
            continue;
        }
        if (file == "--shot" && i + 1 < argc) {
            shot = argv[++i];
            continue;
        }
        if (file == "--pose" && i + 1 < argc) {
            pose = std::stof(argv[++i]);
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        auto data = DecodeGltfFile(file);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Time is rounded to a tenth of a millisecond: 12.34 becomes 123.4, then 123, then 12.3.
        nlohmann::json line = {{"file", file}, {"ok", data.Ok()}, {"ms", std::round(ms * 10) / 10}};
        if (!data) {
            line["error"] = data.Error();
            // A failed decode is counted and the loop goes on, so the remaining files still get
            // their lines.
            ++failures;
        } else {
            std::size_t triangles = 0;
            for (const ModelMesh& mesh : data->meshes) {
                for (const ModelPrimitive& primitive : mesh.primitives) {
                    // Three indices make a triangle, so a cube with 36 indices counts as 12.
                    triangles += primitive.indices.size() / 3;
                }
            }
            line["nodes"] = data->nodes.size();
            line["triangles"] = triangles;
            line["textures"] = data->textures.size();
            line["skins"] = data->skins.size();
            line["animations"] = data->animations.size();
            line["warnings"] = data->warnings;
            if (!shot.empty()) {
                // Each picture gets an engine of its own, so nothing from an earlier model's scene
                // appears in it.
                Engine engine;
                RegisterRenderTypes(engine.Types());
                auto renderer = RenderSystem::AddHeadless(engine, {480, 480}, 4);
                if (!renderer) {
                    std::fprintf(stderr, "%s\n", renderer.Error().c_str());
                    return 2;
                }
                Scene& scene = engine.GetScene();
                // The model data is copied here, not moved, because the --draw branch below may
                // still need it.
                auto model = std::make_shared<ModelAsset>(std::make_shared<const ModelData>(*data));
                std::vector<GameObject*> nodes;
                // Collects the created nodes, which PoseModel needs to apply the animation. Posing
                // comes before the bounds are measured, so the camera frames the posed shape.
                model->Instantiate(nullptr, &nodes);
                if (pose >= 0) {
                    PoseModel(model->Data(), 0, pose, nodes);
                }
                // Frame the model: the box around everything drawn, seen from the front and above.
                Bounds box;
                // The first renderer's box replaces the default one, so that the default value
                // does not stretch the union.
                bool first = true;
                // This must run before the floor is created, since the floor has a renderer too
                // and would be counted into the model's box.
                for (Renderer* drawn : scene.FindObjectsOfType<Renderer>()) {
                    const Bounds bounds = drawn->WorldBounds();
                    if (first) {
                        box = bounds;
                        first = false;
                    } else {
                        box.Encapsulate(bounds);
                    }
                }
                // The largest extent is the unit for the floor, shadows and camera below, so tiny
                // and huge models are framed alike. The 0.01 minimum keeps those distances above
                // zero when nothing is drawn or the model is a single point.
                const float size = std::max({box.extents.x, box.extents.y, box.extents.z, 0.01f});
                RenderSettings::Current().ShadowDistance = size * 20;
                GameObject* floor = Primitives::Create(PrimitiveType::Plane);
                // The floor lies at the lowest point of the box, so the model stands on it
                // whatever its origin.
                floor->transform().SetPosition({box.center.x, box.Min().y, box.center.z});
                floor->transform().SetLocalScale(Vector3(size * 0.6f));
                auto grey = std::make_shared<Material>("Standard");
                grey->SetColor("_Color", {0.55f, 0.57f, 0.6f, 1});
                floor->GetComponent<MeshRenderer>()->SetSharedMaterial(grey);
                GameObject* sun = scene.CreateObject("Sun");
                sun->transform().SetEulerAngles({50, -40, 0});
                Light* light = sun->AddComponent<Light>();
                light->Shadows = LightShadows::Soft;
                light->Intensity = 1.1f;
                GameObject* eye = scene.CreateObject("Camera");
                // For size 1 the offset is (1.12, 1.44, -3.2), about 3.7 units from the centre.
                // The clip planes at 0.05 and 50 sizes scale along with it and keep the model
                // between them.
                eye->transform().SetPosition(box.center + Vector3(0.35f, 0.45f, -1.0f) * size * 3.2f);
                eye->transform().LookAt(box.center);
                Camera* camera = eye->AddComponent<Camera>();
                camera->ClearFlags = CameraClearFlags::Skybox;
                camera->NearClipPlane = size * 0.05f;
                camera->FarClipPlane = size * 50;
                engine.Frame(1.0f / 60);
                engine.Frame(1.0f / 60);
                auto png = ImageCodec::EncodePng((*renderer)->Screenshot());
                // The encoder's result is tested first, so *png is read only if it exists. Every
                // loaded model writes to the same path, which is why the last one remains.
                if (!png || !Files::Replace(shot, *png)) {
                    std::fprintf(stderr, "could not write %s\n", shot.c_str());
                    return 2;
                }
            }
            if (draw) {
                Engine engine;
                RegisterRenderTypes(engine.Types());
                auto renderer = RenderSystem::AddHeadless(engine, {64, 64});
                // Without a renderer the line simply lacks "drawn"; the file still counts as
                // loaded.
                if (renderer) {
                    GameObject* eye = engine.GetScene().CreateObject("Camera");
                    eye->transform().SetPosition({0, 0, -10});
                    eye->AddComponent<Camera>();
                    // The data is moved out here, so this has to stay its last use; the counts
                    // above were taken beforehand.
                    ModelAsset model(std::make_shared<const ModelData>(std::move(*data)));
                    model.Instantiate();
                    engine.Frame(1.0f / 60);
                    line["drawn"] = (*renderer)->LastFrame().drawCalls;
                }
            }
        }
        // Printed after the optional drawing so that the line can include the draw call count.
        std::printf("%s\n", line.dump().c_str());
    }
    return failures == 0 ? 0 : 1;
}
