/*
 * Ties a content record to a scene object and keeps the two in step. Init stores the record and
 * loads its restrictions; ContentLoaded later applies the shaders, loads the behaviours and tells
 * the listeners. Transforms can be copied from the record to the object and back. Views with a
 * transparent shader share one drawing order across their hierarchy, which is worked out again
 * when such a view's shaders are applied or a loaded one is enabled.
 */
#include "views/AbstractView.h"

#include "base/Log.h"
#include "base/Text.h"
#include "client/models/Content.h"
#include "contracts/AbstractRestriction.h"
#include "contracts/IKorvelBehaviour.h"
#include "contracts/NotificationPopups.h"
#include "contracts/RecordLoader.h"
#include "engine/gui/core/Canvas.h"
#include "engine/physics/Collider.h"
#include "engine/render/components/LensFlare.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "services/localization/Localization.h"
#include "views/shaders/ShaderArguments.h"
#include "views/shaders/ShaderBank.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <optional>
#include <vector>

namespace Korvel {

using namespace korvel;
namespace Models = KorvelLibrary::Models;

namespace {

/// Rounds to five decimals, halves to even.
float RoundToFiveDecimals(float value) {
    // Scaling in double keeps digits that a float product would lose. For example, 1.2345678
    // becomes about 123456.78, rounds to 123457 and returns as 1.23457.
    const double scaled = static_cast<double>(value) * 100000.0;
    const int mode = std::fegetround();
    // std::nearbyint follows the current rounding mode, so the mode is set for this call and then
    // put back for the code that runs afterwards.
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(scaled);
    std::fesetround(mode);
    return static_cast<float>(rounded / 100000.0);
}

} // namespace

// The record is stored first because the steps after it read it. A null record is accepted: the
// object gets an empty name, no restrictions are loaded and the result is still true.
bool AbstractView::Init(std::shared_ptr<Models::Content> content) {
    Content = std::move(content);
    gameObject().SetName(Content ? Content->Id.value_or("") : "");
    DependsOnTargetVisibility = true;
    SetProperties();
    updateRestrictions();
    return true;
}

void AbstractView::updateRestrictions() {
    if (Content) {
        RecordLoader::LoadRestrictions(gameObject(), Content->Restrictions);
    }
}

// Called from ContentLoaded rather than Init, so behaviours are added once the content is there,
// while restrictions are loaded from the start.
void AbstractView::updateBehaviours() {
    if (Content) {
        RecordLoader::LoadContentBehaviours(gameObject(), Content->Behaviors);
    }
}

// The order matters to listeners: progress reaches 1 before shaders and behaviours are applied,
// and ViewLoaded comes last, when both are in place. With disableObject the object is already
// inactive during all of these steps.
void AbstractView::ContentLoaded(bool disableObject) {
    loaded = true;
    if (disableObject) {
        gameObject().SetActive(false);
    }
    if (UpdateLoadProgress.HasListeners()) {
        UpdateLoadProgress.Raise(1.0f, true);
    }
    UpdateShader();
    updateBehaviours();
    if (ViewLoaded.HasListeners()) {
        ViewLoaded.Raise(&gameObject());
    }
}

// Passes the event to components on this object itself, not on its children, behaviours before
// restrictions. OnTrackingLost keeps the same order.
void AbstractView::OnTrackingFound() {
    for (IKorvelBehaviour* behaviour : gameObject().GetComponents<IKorvelBehaviour>()) {
        behaviour->OnTrackingFound();
    }
    for (AbstractRestriction* restriction : gameObject().GetComponents<AbstractRestriction>()) {
        restriction->OnTrackingFound();
    }
}

void AbstractView::OnTrackingLost() {
    for (IKorvelBehaviour* behaviour : gameObject().GetComponents<IKorvelBehaviour>()) {
        behaviour->OnTrackingLost();
    }
    for (AbstractRestriction* restriction : gameObject().GetComponents<AbstractRestriction>()) {
        restriction->OnTrackingLost();
    }
}

void AbstractView::ResetTransform() {
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalScale({1, 1, 1});
    transform().SetLocalEulerAngles({0, 0, 0});
}

// Copies the record to the object. A part missing from the record leaves that part of the object
// as it is, so a record with just a position keeps the current rotation and scale.
void AbstractView::UpdateGOTransform() {
    if (!Content || !Content->Transform) {
        return;
    }
    const Models::Transform& record = *Content->Transform;
    if (record.Position) {
        transform().SetLocalPosition({record.Position->X, record.Position->Y, record.Position->Z});
    }
    if (record.Rotation) {
        transform().SetLocalEulerAngles({record.Rotation->X, record.Rotation->Y, record.Rotation->Z});
    }
    if (record.Scale) {
        transform().SetLocalScale({record.Scale->X, record.Scale->Y, record.Scale->Z});
    }
}

// The reverse of UpdateGOTransform: writes the object's local transform into the record, creating
// the record's transform if there is none. Position and rotation are rounded to five decimals;
// scale is stored unrounded.
void AbstractView::UpdateContentTransform() {
    if (!Content) {
        return;
    }
    if (!Content->Transform) {
        Content->Transform = std::make_shared<Models::Transform>();
    }
    Models::Transform& record = *Content->Transform;
    const Vector3 position = transform().LocalPosition();
    const Vector3 rotation = transform().LocalEulerAngles();
    const Vector3 scale = transform().LocalScale();
    // New part objects replace the old ones, so code still holding an old Position, Rotation or
    // Scale does not see the change.
    record.Position = std::make_shared<Models::Position>();
    record.Position->X = RoundToFiveDecimals(position.x);
    record.Position->Y = RoundToFiveDecimals(position.y);
    record.Position->Z = RoundToFiveDecimals(position.z);
    record.Rotation = std::make_shared<Models::Rotation>();
    record.Rotation->X = RoundToFiveDecimals(rotation.x);
    record.Rotation->Y = RoundToFiveDecimals(rotation.y);
    record.Rotation->Z = RoundToFiveDecimals(rotation.z);
    record.Scale = std::make_shared<Models::Scale>();
    record.Scale->X = scale.x;
    record.Scale->Y = scale.y;
    record.Scale->Z = scale.z;
}

// Switches components rather than the object, which stays active. Inactive children are included,
// so they have the right state when they are activated later.
void AbstractView::SetVisibility(bool visible) {
    isVisible = visible;
    GameObject& object = gameObject();
    // Canvases and particle renderers are renderers here.
    for (Renderer* renderer : object.GetComponentsInChildren<Renderer>(true)) {
        renderer->SetEnabled(visible);
    }
    for (Collider* collider : object.GetComponentsInChildren<Collider>(true)) {
        collider->SetEnabled(visible);
    }
    for (LensFlare* flare : object.GetComponentsInChildren<LensFlare>(true)) {
        flare->SetEnabled(visible);
    }
}

void AbstractView::RaycastHit(Vector2 viewportPosition) {
    if (GotHitByRaycast.HasListeners()) {
        GotHitByRaycast.Raise(viewportPosition);
    }
}

void AbstractView::UpdateShader() {
    applyShaderRecords(false);
}

// Applies the record's shaders in order, either to this object's own renderer or to all renderers
// below it as well. With several records, a later one sets its shader over an earlier one on the
// same materials.
void AbstractView::applyShaderRecords(bool ownRendererOnly) {
    if (!Content || !Content->Shaders) {
        return;
    }
    // The bank has to be filled before the lookups below. A shader name it does not know is
    // skipped, and the materials keep what they have.
    Utils::ShaderBank::Init();
    for (const auto& record : Models::Present(Content->Shaders)) {
        const std::string name = record->Name.value_or("");
        const Utils::ShaderProperties* entry = Utils::ShaderBank::Find(name);
        if (!entry) {
            continue;
        }
        std::shared_ptr<Shader> shader = Shader::Find(name);
        if (!shader) {
            if (ownRendererOnly) {
                Log::Warning("couldn't find the shader");
            }
            shader = Shader::FindOrMissing(name);
        }
        // The match is by part of the name and is case-sensitive. One matching record is enough to
        // mark the whole view transparent.
        if (name.find("Transparent") != std::string::npos || name.find("GreenScreen") != std::string::npos ||
            name.find("AlphaCutout") != std::string::npos) {
            isTransparent = true;
        }
        std::vector<Renderer*> targets;
        if (ownRendererOnly) {
            if (Renderer* own = GetComponent<Renderer>()) {
                targets.push_back(own);
            }
        } else {
            targets = gameObject().GetComponentsInChildren<Renderer>(true);
        }
        for (Renderer* renderer : targets) {
            if (dynamic_cast<Canvas*>(renderer)) {
                continue; // UI keeps its own materials
            }
            if (!ownRendererOnly) {
                Log::Info("found renderer on {}", gameObject().Name());
            }
            const std::shared_ptr<Material> material = renderer->GetMaterial();
            if (!material) {
                continue;
            }
            material->SetShader(shader);
            for (const auto& argument : Models::Present(record->Arguments)) {
                const std::string argumentName = argument->Name.value_or("");
                // Arguments the bank does not list for this shader are skipped silently. One that
                // is listed but cannot be set is logged, and the remaining ones are still applied.
                if (!entry->FindProperty(argumentName)) {
                    continue;
                }
                if (std::string reason;
                    !Utils::ApplyShaderArgument(*material, argumentName, argument->Value, reason)) {
                    Log::Warning("Shader {} argument {} not set: {}", name, argumentName, reason);
                }
            }
        }
    }
    if (isTransparent) {
        // Done once after all records, when the flag is final, because it renumbers the other
        // transparent views too.
        UpdateRenderQueuePositions();
    }
}

void AbstractView::ResetShader() {
    const std::shared_ptr<Shader> standard = Shader::FindOrMissing("Standard");
    for (Renderer* renderer : gameObject().GetComponentsInChildren<Renderer>(true)) {
        if (dynamic_cast<Canvas*>(renderer)) {
            continue;
        }
        if (const std::shared_ptr<Material> material = renderer->GetMaterial()) {
            material->SetShader(standard);
        }
    }
}

// Gives the same queue position to every material below this object except those of canvases, so a
// view is ordered as a whole and not part by part.
void AbstractView::SetQueuePosition(int position) {
    // The object's own renderer comes first in this search.
    for (Renderer* renderer : gameObject().GetComponentsInChildren<Renderer>(true)) {
        if (dynamic_cast<Canvas*>(renderer)) {
            continue;
        }
        if (const std::shared_ptr<Material> material = renderer->GetMaterial()) {
            material->SetRenderQueue(position);
        }
    }
}

// Starts from the root of the hierarchy, because a position only has meaning relative to the other
// transparent views.
void AbstractView::UpdateRenderQueuePositions() {
    std::vector<AbstractView*> transparent;
    for (AbstractView* view : transform().Root().gameObject().GetComponentsInChildren<AbstractView>()) {
        if (view->isTransparent) {
            transparent.push_back(view);
        }
    }
    // Lower views draw first; the highest is drawn last, over the others.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const AbstractView* a, const AbstractView* b) {
                         // World height is compared, so views under different parents can be
                         // ordered together. The stable sort keeps views of equal height in the
                         // order they were found.
                         return a->transform().Position().y < b->transform().Position().y;
                     });
    // Views at heights 2, 0.5 and 1 get Transparent + 2, + 0 and + 1.
    for (std::size_t i = 0; i < transparent.size(); ++i) {
        transparent[i]->SetQueuePosition(RenderQueue::Transparent + static_cast<int>(i));
    }
}

// Before loading has finished there is nothing to order; ContentLoaded applies the shaders and the
// order itself.
void AbstractView::OnEnable() {
    if (loaded && isTransparent) {
        UpdateRenderQueuePositions();
    }
}

// Compares version numbers instead of transforms, so several moves between two updates raise one
// event.
void AbstractView::OnUpdate(float) {
    const std::uint64_t version = transform().WorldVersion();
    if (version == seenTransformVersion) {
        return;
    }
    // Stored before the event is raised, so a listener that moves the object causes another event
    // at the next update instead of having its change missed.
    seenTransformVersion = version;
    dispatchTransformChanged();
}

void AbstractView::applyPlacement() {
    // The conditional yields a copy of the record's transform, or an empty one, which the
    // reference keeps alive. An empty one has no parts, so nothing below is applied.
    const KorvelLibrary::Models::Transform& placement =
        Content && Content->Transform ? *Content->Transform : KorvelLibrary::Models::Transform();
    if (placement.Position) {
        transform().SetLocalPosition({placement.Position->X, placement.Position->Y, placement.Position->Z});
    }
    if (placement.Scale) {
        transform().SetLocalScale({placement.Scale->X, placement.Scale->Y, placement.Scale->Z});
    }
    if (placement.Rotation) {
        transform().SetLocalEulerAngles(
            {placement.Rotation->X, placement.Rotation->Y, placement.Rotation->Z});
    }
}

// Can be called again on the same object: an existing renderer and filter are reused, and their
// material and mesh are replaced. The returned renderer belongs to the object, not to the caller.
korvel::MeshRenderer* AbstractView::showMesh(const std::string& shader, std::shared_ptr<korvel::Mesh> mesh) {
    auto* renderer = GetComponent<korvel::MeshRenderer>();
    if (!renderer) {
        renderer = gameObject().AddComponent<korvel::MeshRenderer>();
    }
    // A new material for each call keeps shader settings made on it from reaching other objects.
    renderer->SetSharedMaterial(std::make_shared<korvel::Material>(shader));
    auto* filter = GetComponent<korvel::MeshFilter>();
    if (!filter) {
        filter = gameObject().AddComponent<korvel::MeshFilter>();
    }
    filter->SetMesh(std::move(mesh));
    return renderer;
}

// Falls back to the log when the scene has nothing that can show the popup.
void AbstractView::ShowContentError() const {
    const std::string text = Utils::Localization::GetString("Error.ContentError");
    if (auto* popups = GetScene().FindObjectOfType<INotificationPopups>()) {
        popups->CreateNotificationPopup(text, 4);
    } else {
        Log::Warning("{}", text);
    }
}

void AbstractView::dispatchTransformChanged() {
    if (TransformChanged.HasListeners()) {
        TransformChanged.Raise();
    }
}

} // namespace Korvel
