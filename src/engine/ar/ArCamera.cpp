#include "engine/ar/ArCamera.h"

#include "engine/render/Primitives.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/phone/CameraDevice.h"

#include <cmath>

namespace korvel {
namespace {
/// Drawn before everything else and never in front of it.
constexpr int BackgroundQueue = 1000;
} // namespace

void VideoBackground::Describe(Properties<VideoBackground>&) {}

void VideoBackground::OnCreate() {
    material = std::make_shared<Material>("Unlit");
    material->SetName("VideoBackground");
    material->SetRenderQueue(BackgroundQueue);
    auto* filter = gameObject().GetComponent<MeshFilter>();
    if (!filter) {
        filter = gameObject().AddComponent<MeshFilter>();
    }
    filter->SharedMesh = Primitives::GetMesh(PrimitiveType::Quad);
    auto* renderer = gameObject().GetComponent<MeshRenderer>();
    if (!renderer) {
        renderer = gameObject().AddComponent<MeshRenderer>();
    }
    // The picture is unlit and far: were it a receiver, the shadow map's depth would stretch to it.
    renderer->CastShadows = false;
    renderer->ReceiveShadows = false;
    renderer->SetSharedMaterial(material);
}

void VideoBackground::Show(const CameraPicture& picture, float distance) {
    // A still picture comes again every frame: its pixels are on the GPU already.
    if (!texture || picture.pixelsId == 0 || picture.pixelsId != shownPixels ||
        texture->Width() != picture.width || texture->Height() != picture.height) {
        // Two textures in turn: the new picture never waits for the drawing of the last one to
        // finish reading it.
        nextTexture = 1 - nextTexture;
        std::shared_ptr<Texture2D>& target = textures[nextTexture];
        if (!target) {
            target = std::make_shared<Texture2D>(picture.width, picture.height, TextureFormat::RGBA32, false);
            target->SetName("CameraPicture");
            target->SetWrapMode(TextureWrapMode::Clamp);
        }
        target->UploadFrame(picture.rgba.data(), picture.width, picture.height,
                            static_cast<std::size_t>(picture.width) * 4);
        texture = target;
        material->SetTexture("_MainTex", texture);
        shownPixels = picture.pixelsId;
    }
    // The picture's centre and size seen from the optical centre, at `distance`.
    const float centreX = ((picture.width - 1) * 0.5f - picture.principalX) / picture.focalX;
    const float centreY = -((picture.height - 1) * 0.5f - picture.principalY) / picture.focalY;
    transform().SetLocalPosition(Vector3(centreX, centreY, 1) * distance);
    transform().SetLocalRotation(Identity());
    transform().SetLocalScale(
        {distance * picture.width / picture.focalX, distance * picture.height / picture.focalY, 1});
}

void ArCamera::Describe(Properties<ArCamera>& properties) {
    properties.Field("FollowDevicePose", &ArCamera::FollowDevicePose);
}

ArCamera* ArCamera::Current() {
    for (ArCamera* camera : Scene::Current().FindObjectsOfType<ArCamera>()) {
        if (camera->Enabled()) {
            return camera;
        }
    }
    return nullptr;
}

void ArCamera::OnCreate() {
    if (!GetComponent<Camera>()) {
        gameObject().AddComponent<Camera>();
    }
    background = gameObject().GetComponentInChildren<VideoBackground>(true);
    if (!background) {
        GameObject* plane = GetScene().CreateObject("VideoBackground", &transform());
        plane->SetLayer(gameObject().Layer());
        background = plane->AddComponent<VideoBackground>();
    }
}

void ArCamera::OnEnable() {
    CameraDevice::Start();
}

void ArCamera::OnDisable() {
    bool another = false;
    for (ArCamera* camera : GetScene().FindObjectsOfType<ArCamera>()) {
        another = another || (camera != this && camera->Enabled());
    }
    if (!another) {
        CameraDevice::Stop();
    }
    Disabled.Raise();
}

VideoBackground* ArCamera::Background() const {
    return background.Get();
}

Camera* ArCamera::GetCamera() const {
    return GetComponent<Camera>();
}

float ArCamera::CoverFieldOfView(const CameraPicture& picture, float aspect) {
    // Scaled to cover, the picture shows all of its height when it is relatively wider than the
    // view, and less when it is narrower.
    const float pictureAspect = static_cast<float>(picture.width) / static_cast<float>(picture.height);
    float shownHeight = static_cast<float>(picture.height);
    if (pictureAspect < aspect) {
        shownHeight = picture.width / aspect;
    }
    return 2 * std::atan(shownHeight * 0.5f / picture.focalY) * Rad2Deg;
}

void ArCamera::ShowPicture(const CameraPicture& picture) {
    Camera* camera = GetCamera();
    if (!camera || picture.width <= 0 || picture.height <= 0 || picture.focalX <= 0 || picture.focalY <= 0) {
        return;
    }
    camera->FieldOfView = CoverFieldOfView(picture, camera->Aspect());
    if (VideoBackground* plane = Background()) {
        plane->Show(picture, camera->FarClipPlane * 0.9f);
    }
}

void ArCamera::SetWorldPose(const ArPose& pose) {
    transform().SetPositionAndRotation(pose.position, pose.rotation);
}

ArPose ArCamera::WorldPose() const {
    return {transform().Position(), transform().Rotation()};
}

} // namespace korvel
