/*
 * Paints the content's materials with a picture taken at run time, then wipes it into view. The
 * colour task puts the wipe shader on the materials that aren't kept, waits for a picture (a
 * screenshot, or the render texture of an instantiated capture object) and hands it to
 * applyTexture, which fills coloredRenderers. That list is also the switch for the wipe: OnUpdate
 * lowers the cutoff only while it has entries, and OnDisable empties it.
 */
#include "behaviours/actions/Colourable.h"

#include "base/Log.h"
#include "core/content/ContentParent.h"
#include "engine/ar/ArCamera.h"
#include "engine/ar/capture/RegionCapture.h"
#include "engine/ar/capture/RenderTextureCamera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/LineRenderer.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/RenderTexture.h"
#include "engine/render/resources/Shader.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "platform/Image.h"

namespace Korvel::Behaviours {

namespace {

// The marker counts anywhere in the name, so a prefix or suffix round it does no harm.
bool Kept(const korvel::Material& material) {
    return material.Name().find(Colourable::KeepMarker) != std::string::npos;
}

} // namespace

void Colourable::Init() {
    if (gameObject().ActiveInHierarchy()) {
        StartTask(colour());
    } else {
        // An inactive object leaves the start to OnEnable, which clears the flag first so that
        // later enables don't colour again.
        initOnEnable = true;
    }
}

void Colourable::OnEnable() {
    if (initOnEnable) {
        initOnEnable = false;
        StartTask(colour());
    }
}

std::vector<korvel::Renderer*> Colourable::renderers() const {
    return gameObject().GetComponentsInChildren<korvel::Renderer>();
}

std::vector<korvel::Renderer*> Colourable::ColouredRenderers() const {
    std::vector<korvel::Renderer*> coloured;
    // Renderers destroyed since they were coloured drop out here, as their handles give null.
    for (const auto& handle : coloredRenderers) {
        if (korvel::Renderer* renderer = handle.Get()) {
            coloured.push_back(renderer);
        }
    }
    return coloured;
}

void Colourable::prepareMaterials() {
    const std::shared_ptr<korvel::Shader> shader = korvel::Shader::FindOrMissing(ShaderName);
    auto cutout = korvel::Resources::Load<korvel::Texture2D>(CutoutTexturePath);
    if (!cutout) {
        // A missing cutout texture isn't fatal: the shader and the cutoff are still set below.
        korvel::Log::Warning("Colouring wipe: {}", cutout.Error());
    }
    for (korvel::Renderer* renderer : renderers()) {
        for (const std::shared_ptr<korvel::Material>& material : renderer->GetMaterials()) {
            if (!material || Kept(*material)) {
                continue;
            }
            material->SetShader(shader);
            if (cutout) {
                material->SetTexture("_CutoutTexture", *cutout);
            }
            // 1 is where the wipe starts, the value colour has just put in currentCutoff.
            material->SetFloat("_Cutoff", 1);
        }
    }
}

korvel::Task Colourable::colour() {
    currentCutoff = 1;
    prepareMaterials();
    co_await korvel::EndOfFrame();

    auto* parent = gameObject().GetComponentInParent<ContentParent>();
    if (!parent) {
        co_return;
    }
    // Off a print no capture object is needed, and a single screenshot is shared by all the
    // materials.
    if (parent->TrackingType != ContentTrackingType::Target) {
        co_await korvel::EndOfFrame();
        if (korvel::RenderSystem* system = korvel::RenderSystem::Current()) {
            applyTexture(nullptr, korvel::Texture2D::FromImage(system->Screenshot(), false));
        }
        co_await korvel::NextFrame();
        co_return;
    }

    // The handle is empty on the first run and again once applyTexture has destroyed the object;
    // an instance left by a run that didn't get that far is used again.
    if (!regionCaptureReference) {
        auto made = korvel::Resources::Instantiate(RegionCapturePath);
        if (!made) {
            korvel::Log::Error("Colouring: {}", made.Error());
            co_return;
        }
        (*made)->SetName("RegionCapture");
        regionCaptureReference = *made;
    }
    korvel::GameObject& captureObject = *regionCaptureReference;
    captureObject.SetActive(true);
    auto* capture = captureObject.GetComponent<korvel::RegionCapture>();
    // Kept as a handle because the object can be destroyed while the loop below waits; an empty
    // handle then ends the task.
    korvel::Handle<korvel::RenderTextureCamera> camera =
        captureObject.GetComponentInChildren<korvel::RenderTextureCamera>(true);
    if (!capture) {
        co_return;
    }
    const std::vector<korvel::ArCamera*> arCameras = GetScene().FindObjectsOfType<korvel::ArCamera>();
    // Of several AR cameras the last one found is used; with none, the camera and the background
    // plane are set to null.
    korvel::ArCamera* arCamera = arCameras.empty() ? nullptr : arCameras.back();
    capture->ARCamera = arCamera ? arCamera->GetCamera() : nullptr;
    capture->ContentParent = &parent->gameObject();
    korvel::VideoBackground* background = arCamera ? arCamera->Background() : nullptr;
    capture->BackgroundPlane = background ? &background->gameObject() : nullptr;
    // The video background shows the picture as the camera took it, neither mirrored nor turned.
    capture->FlipX = false;
    capture->FlipY = false;
    capture->Init();

    // The render texture may not be there in the first frames, so the end of each frame asks
    // again, without a limit on tries, until it appears or its camera is gone.
    while (true) {
        co_await korvel::EndOfFrame();
        if (!camera) {
            co_return;
        }
        if (const std::shared_ptr<korvel::RenderTexture>& texture = camera->GetRenderTexture()) {
            applyTexture(texture.get(), nullptr);
            co_await korvel::NextFrame();
            co_return;
        }
    }
}

void Colourable::applyTexture(korvel::RenderTexture* captured,
                              const std::shared_ptr<korvel::Texture2D>& picture) {
    for (korvel::Renderer* renderer : renderers()) {
        // Objects with particles or trails take no picture and don't enter coloredRenderers.
        if (renderer->GetComponent<korvel::ParticleSystem>() ||
            renderer->GetComponent<korvel::TrailRenderer>()) {
            continue;
        }
        bool coloured = false;
        for (const std::shared_ptr<korvel::Material>& material : renderer->GetMaterials()) {
            if (!material || Kept(*material)) {
                continue;
            }
            if (captured) {
                // Each renderer gets its own copy of what the camera drew.
                korvel::RenderTexture* previous = korvel::RenderTexture::Active();
                // ReadPixels is given no source, so the captured texture has to be the active one
                // while it runs. The previous one is put back afterwards, or later code would go
                // on working with this target.
                korvel::RenderTexture::SetActive(captured);
                auto copy = std::make_shared<korvel::Texture2D>(captured->Width(), captured->Height(),
                                                                korvel::TextureFormat::RGBA32, false);
                copy->SetName("ColouringPage");
                copy->SetWrapMode(korvel::TextureWrapMode::Clamp);
                copy->ReadPixels(
                    {0, 0, static_cast<float>(captured->Width()), static_cast<float>(captured->Height())}, 0,
                    0, false);
                copy->Apply(false);
                korvel::RenderTexture::SetActive(previous);
                material->SetMainTexture(copy);
            } else {
                material->SetMainTexture(picture);
            }
            coloured = true;
        }
        // Added once per call however many of its materials changed; a renderer with nothing but
        // kept materials stays out.
        if (coloured) {
            coloredRenderers.emplace_back(renderer);
        }
    }
    // Comes after the loop because the captured texture was obtained from this object's camera and
    // is read again for each material.
    if (korvel::GameObject* capture = regionCaptureReference.Get()) {
        GetScene().Destroy(capture);
    }
    regionCaptureReference = nullptr;
}

void Colourable::writeCutoff(float value) {
    for (const auto& handle : coloredRenderers) {
        korvel::Renderer* renderer = handle.Get();
        if (!renderer) {
            continue;
        }
        for (const std::shared_ptr<korvel::Material>& material : renderer->GetMaterials()) {
            if (material && !Kept(*material)) {
                material->SetFloat("_Cutoff", value);
            }
        }
    }
}

void Colourable::OnUpdate(float deltaTime) {
    // The wipe ends below 0, not at 0: with frames of 0.25 s it writes 0.75, 0.5, 0.25, 0 and
    // -0.25, then rests. On a first start the list is empty until the picture is in, so the wait
    // takes nothing off the wipe.
    if (currentCutoff < 0 || coloredRenderers.empty()) {
        return;
    }
    currentCutoff -= deltaTime;
    writeCutoff(currentCutoff);
}

void Colourable::OnDisable() {
    // Disabled mid-wipe, the texture stays fully revealed.
    writeCutoff(0);
    // With the list empty, OnUpdate can't write a part-way cutoff over that 0 when the object is
    // enabled again.
    coloredRenderers.clear();
}

void Colourable::OnDestroy() {
    // Catches a capture object whose task was cut short before applyTexture could destroy it.
    if (korvel::GameObject* capture = regionCaptureReference.Get()) {
        GetScene().Destroy(capture);
    }
}

} // namespace Korvel::Behaviours
