#pragma once

#include "base/Event.h"
#include "base/Maths.h"

#include <memory>
#include <string>

namespace KorvelLibrary::Models {
class Content;
}

namespace korvel {
class GameObject;
}

namespace Korvel {

/// The contract between the content controller, touch and behaviours, and the content views:
/// one view component on each content item's object. The controller creates the object, adds
/// the view that matches the content's kind (by its registered name, "Korvel.Views." + kind) and
/// then calls, in order:
///
///   Init(content)                 binds the record, names the object, creates the restrictions
///   UpdateLoadProgress, ViewLoaded subscribe
///   (starts and awaits the restrictions on the object)
///   LoadContent()                 one view at a time; each ends with UpdateLoadProgress(1, true)
///                                 and then ViewLoaded, at once or on a later frame
///
/// After that the controller and behaviours drive the view through the state members,
/// OnTrackingFound/Lost, Pause/Resume and SetVisibility. Main thread only.
class IView {
public:
    virtual ~IView() = default;

    // ---- Events ----

    /// Raised once, with the view's object, when the view has finished loading.
    korvel::Event<korvel::GameObject*> ViewLoaded;
    /// (loaded fraction 0..1, whether the view has loaded).
    korvel::Event<float, bool> UpdateLoadProgress;
    /// A tap or gaze ray hit the view, with the position it was given.
    korvel::Event<korvel::Vector2> GotHitByRaycast;
    /// The object's transform changed during the last frame.
    korvel::Event<> TransformChanged;

    // ---- State kept for the controller and behaviours (the base view never acts on it) ----

    /// The content record shown; shared with the controller. Null until Init.
    std::shared_ptr<KorvelLibrary::Models::Content> Content;
    /// Whether the object is deactivated while no target is tracked (set true by Init).
    bool DependsOnTargetVisibility = false;
    /// Whether the view's media should play; the controller keeps paused the views where it is false.
    bool PlayState = true;
    /// Whether the view should be shown.
    bool VisibilityState = true;
    /// The content's thumbnail address.
    std::string ThumbnailURL;

    // ---- Operations ----

    /// The view's scene object (named after the content's Id once bound).
    virtual korvel::GameObject& ViewObject() const = 0;
    /// Whether the view draws transparently and takes part in the transparent render order.
    virtual bool IsTransparent() const = 0;

    /// Binds `content` and creates its restriction components; always true.
    virtual bool Init(std::shared_ptr<KorvelLibrary::Models::Content> content) = 0;
    /// Forwards to the behaviours, then the restrictions, on the view's own object.
    virtual void OnTrackingFound() = 0;
    virtual void OnTrackingLost() = 0;
    /// Fetches and builds the media; ends, also on failure, with UpdateLoadProgress(1, true) and
    /// ViewLoaded.
    virtual void LoadContent() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void ResetTransform() = 0;
    /// Content record's transform to the object (local, Euler degrees).
    virtual void UpdateGOTransform() = 0;
    /// The object's local transform back into the record.
    virtual void UpdateContentTransform() = 0;
    /// Copies the fields of the content's kind into the view.
    virtual void SetProperties() = 0;
    virtual bool GetVisibility() const = 0;
    /// Records `visible` and switches every renderer, canvas, collider and flare on the object and
    /// below it (inactive ones too); the objects stay active.
    virtual void SetVisibility(bool visible) = 0;
    /// Raises GotHitByRaycast with the position (screen pixels from touch, (0.5, 0.5) from gaze).
    virtual void RaycastHit(korvel::Vector2 viewportPosition) = 0;
    /// Applies the content's shader records.
    virtual void UpdateShader() = 0;
    virtual void ResetShader() = 0;
    virtual void SetEditMode(bool isOn) = 0;
    /// Sets the render queue of every material on the object and below it.
    virtual void SetQueuePosition(int position) = 0;
    /// Orders the transparent views of this view's tree by height, from queue 3000 up.
    virtual void UpdateRenderQueuePositions() = 0;
};

} // namespace Korvel
