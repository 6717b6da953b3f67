#pragma once

#include "contracts/IView.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace korvel {
class Mesh;
class MeshRenderer;
} // namespace korvel

namespace Korvel {

/// Base of every content view: binds the content record, creates its restrictions (when bound)
/// and behaviours (when loaded) from their records, ends every load the same way, applies the
/// content's shader records, orders transparent views, switches visibility, forwards tracking
/// changes and relays raycast hits. A view adds only its media: what SetProperties copies from
/// its content kind and what LoadContent builds.
class AbstractView : public korvel::Component, public IView {
public:
    korvel::GameObject& ViewObject() const override { return gameObject(); }
    bool IsTransparent() const override { return isTransparent; }

    bool Init(std::shared_ptr<KorvelLibrary::Models::Content> content) final;
    void OnTrackingFound() final;
    void OnTrackingLost() final;
    void LoadContent() override {}
    void Pause() override {}
    void Resume() override {}
    void ResetTransform() override;
    void UpdateGOTransform() final;
    void UpdateContentTransform() final;
    bool GetVisibility() const final { return isVisible; }
    void SetVisibility(bool visible) override;
    void RaycastHit(korvel::Vector2 viewportPosition) final;
    void UpdateShader() override;
    void ResetShader() override;
    void SetEditMode(bool isOn) override { editMode = isOn; }
    void SetQueuePosition(int position) final;
    void UpdateRenderQueuePositions() final;

    /// The one way a view ends its load, also when its media failed: deactivates the object when
    /// asked (the controller shows it by its own rules), reports full progress, applies the
    /// shaders, creates the content's behaviours and raises ViewLoaded. Once per load.
    void ContentLoaded(bool disableObject);

protected:
    /// Transparent views take their place in the order again whenever they are shown.
    void OnEnable() override;
    /// Raises TransformChanged after a frame in which the object moved (when anyone listens).
    void OnUpdate(float deltaTime) override;
    void dispatchTransformChanged();
    /// Tells the user that content could not be shown ("Error.ContentError", 4 s).
    void ShowContentError() const;
    /// The content's placement (position, rotation, scale), unchanged.
    void applyPlacement();
    /// The content's shader records, through the shader table, on every renderer below the view
    /// or, for views that show one surface (the flat videos), on the view's own renderer only.
    void applyShaderRecords(bool ownRendererOnly);
    /// This object's renderer (added when missing) drawing `mesh` with a new material of `shader`.
    korvel::MeshRenderer* showMesh(const std::string& shader, std::shared_ptr<korvel::Mesh> mesh);

    /// Set by views that draw with a transparent shader.
    bool isTransparent = false;
    bool editMode = false;

private:
    void updateRestrictions();
    void updateBehaviours();

    bool isVisible = true;
    bool loaded = false;
    std::uint64_t seenTransformVersion = 0;
};

} // namespace Korvel
