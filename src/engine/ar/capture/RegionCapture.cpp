#include "engine/ar/capture/RegionCapture.h"

#include "base/Log.h"
#include "engine/ar/Targets.h"
#include "engine/ar/capture/RenderTextureCamera.h"
#include "engine/render/Primitives.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Mesh.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace korvel {

namespace {
/// The plane primitive's side: the grid on the print is scaled from it to the print's size.
constexpr float PlaneSide = 10;
/// The camera picture planes some pictures come in besides the main texture.
const char* const PicturePlanes[] = {"_UVTex1", "_UVTex2"};
} // namespace

void RegionCapture::Describe(Properties<RegionCapture>& properties) {
    properties.Field("BackgroundPlane", &RegionCapture::BackgroundPlane);
    properties.Field("FlipX", &RegionCapture::FlipX);
    properties.Field("FlipY", &RegionCapture::FlipY);
    properties.Field("ARCamera", &RegionCapture::ARCamera);
    properties.Field("ContentParent", &RegionCapture::ContentParent);
}

Vector2 RegionCapture::PictureCoordinates(Vector2 viewport, Vector2 overflow, bool flipX, bool flipY) {
    Vector2 uv{(viewport.x - overflow.x) / (1 - 2 * overflow.x),
               (viewport.y - overflow.y) / (1 - 2 * overflow.y)};
    if (flipX) {
        uv.x = 1 - uv.x;
    }
    if (flipY) {
        uv.y = 1 - uv.y;
    }
    return uv;
}

void RegionCapture::OnCreate() {
    // Its own grid, 1 x 1 in the XZ plane, whose coordinates it rewrites every frame.
    auto* filter = GetComponent<MeshFilter>();
    if (!filter) {
        filter = gameObject().AddComponent<MeshFilter>();
    }
    if (!filter->SharedMesh) {
        auto grid = std::make_shared<Mesh>(*Primitives::GetMesh(PrimitiveType::Plane));
        std::vector<Vector3> scaled = grid->Vertices();
        for (Vector3& vertex : scaled) {
            vertex /= PlaneSide;
        }
        grid->SetVertices(std::move(scaled));
        grid->SetName("RegionCapture");
        filter->SharedMesh = std::move(grid);
    }
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer) {
        renderer = gameObject().AddComponent<MeshRenderer>();
    }
    renderer->CastShadows = false;
    renderer->ReceiveShadows = false;
    if (!renderer->SharedMaterial()) {
        renderer->SetSharedMaterial(std::make_shared<Material>("Unlit"));
    }
}

void RegionCapture::Init() {
    initializeComplete = false;
    rtc = gameObject().GetComponentInChildren<RenderTextureCamera>(true);
    if (!ARCamera || !BackgroundPlane || !ContentParent) {
        Log::Warning("Region capture init failed");
        return;
    }
    auto* filter = GetComponent<MeshFilter>();
    regionMesh = filter ? filter->GetMesh() : nullptr;
    if (!regionMesh) {
        Log::Warning("Region capture init failed");
        return;
    }
    vertices = regionMesh->Vertices();
    uvs.assign(vertices.size(), Vector2(0));

    ARCamera->CullingMask &= ~(1 << gameObject().Layer());

    auto* renderer = GetComponent<MeshRenderer>();
    regionMaterial = renderer ? renderer->GetMaterial() : nullptr;
    followPicture();

    imageTargetBehaviour = ContentParent->GetComponentInParent<ImageTarget>();
    if (!imageTargetBehaviour) {
        Log::Warning("No imagetarget found");
        return;
    }
    // The grid on the print: the plane primitive's vertices, scaled from its 10 x 10 to the print's
    // size in metres, whatever scale the target's object carries (the app scales it by the width).
    GameObject* grid = GetScene().CreateObject("RegionCaptureGrid", &imageTargetBehaviour->transform());
    grid->transform().SetLocalPosition(Vector3(0));
    grid->transform().SetLocalRotation(Identity());
    const Vector2 size = imageTargetBehaviour->Size;
    const Vector3 targetScale = imageTargetBehaviour->transform().LossyScale();
    grid->transform().SetLocalScale(
        {size.x / (PlaneSide * targetScale.x), 1, size.y / (PlaneSide * targetScale.z)});
    tempPlane = grid;
    targetVertices = Primitives::GetMesh(PrimitiveType::Plane)->Vertices();
    initializeComplete = true;
}

void RegionCapture::followPicture() {
    // The background's texture appears with the first picture: followed until it is there.
    const Renderer* background = BackgroundPlane ? BackgroundPlane->GetComponent<Renderer>() : nullptr;
    const std::shared_ptr<Material> source = background ? background->SharedMaterial() : nullptr;
    if (!source || !regionMaterial || regionMaterial->MainTexture() == source->MainTexture()) {
        return;
    }
    videoBackgroundTexure = source->MainTexture();
    regionMaterial->SetMainTexture(videoBackgroundTexure);
    regionMaterial->SetShaderKeywords(source->ShaderKeywords());
    for (const char* plane : PicturePlanes) {
        if (std::shared_ptr<Texture> texture = source->GetTexture(plane)) {
            regionMaterial->SetTexture(plane, std::move(texture));
        }
    }
}

void RegionCapture::OnLateUpdate(float) {
    if (!initializeComplete || !ARCamera || !BackgroundPlane || !tempPlane) {
        return;
    }
    followPicture();
    const Camera& camera = *ARCamera;
    // How far the picture's plane reaches past the left and bottom of the view.
    Vector2 overflow{0, 0};
    if (const auto* filter = BackgroundPlane->GetComponent<MeshFilter>(); filter && filter->SharedMesh) {
        const Transform& plane = BackgroundPlane->transform();
        for (const Vector3& vertex : filter->SharedMesh->Vertices()) {
            const Vector3 viewport = camera.WorldToViewportPoint(plane.TransformPoint(vertex));
            overflow.x = std::min(overflow.x, viewport.x);
            overflow.y = std::min(overflow.y, viewport.y);
        }
    }
    const Transform& grid = tempPlane->transform();
    const std::size_t count = std::min(uvs.size(), targetVertices.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 viewport = camera.WorldToViewportPoint(grid.TransformPoint(targetVertices[i]));
        uvs[i] = PictureCoordinates({viewport.x, viewport.y}, overflow, FlipX, FlipY);
    }
    regionMesh->SetUV(uvs);
    regionMesh->SetUV2(uvs);
}

void RegionCapture::OnDestroy() {
    if (RenderTextureCamera* camera = rtc.Get()) {
        GetScene().Destroy(&camera->gameObject());
    }
    if (GameObject* grid = tempPlane.Get()) {
        GetScene().Destroy(grid);
    }
}

} // namespace korvel
