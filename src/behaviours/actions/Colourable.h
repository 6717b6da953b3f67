#pragma once

#include "contracts/AbstractKorvelBehaviour.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"

#include <memory>
#include <vector>

namespace korvel {
class Renderer;
class RenderTexture;
class Texture2D;
} // namespace korvel

namespace Korvel::Behaviours {

/// For colouring pages: the content (a model whose texture layout matches the page) takes the
/// printed page's look from the camera picture as its texture, once per start, and is revealed by
/// a wipe of about a second. Content on a print takes the page straightened out of the picture
/// (RegionCapture); content off a print takes the whole screen.
class Colourable final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<Colourable>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
    }

    static constexpr const char* ShaderName = "Custom/ColourCutoutMobileUnlitShader";
    static constexpr const char* CutoutTexturePath = "RegionCapture/cutouttexture";
    static constexpr const char* RegionCapturePath = "RegionCapture/Prefabs/RegionCapture";
    /// Materials whose name holds this keep their own look.
    static constexpr const char* KeepMarker = "forceKeep";

    void Init() override;

    /// The renderers that took the captured texture (each start adds them again).
    std::vector<korvel::Renderer*> ColouredRenderers() const;
    float CurrentCutoff() const { return currentCutoff; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate(float deltaTime) override;
    void OnDestroy() override;

    korvel::Task colour();
    void prepareMaterials();
    void applyTexture(korvel::RenderTexture* captured, const std::shared_ptr<korvel::Texture2D>& picture);
    std::vector<korvel::Renderer*> renderers() const;
    void writeCutoff(float value);

    korvel::Handle<korvel::GameObject> regionCaptureReference;
    float currentCutoff = 1;
    std::vector<korvel::Handle<korvel::Renderer>> coloredRenderers;
    bool initOnEnable = false;
};

} // namespace Korvel::Behaviours
