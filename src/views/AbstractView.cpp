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
#include "engine/render/components/Renderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "services/localization/Localization.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <optional>

namespace Korvel {

using namespace korvel;
namespace Models = KorvelLibrary::Models;

namespace {

/// An HTML colour: #RGB, #RGBA, #RRGGBB or #RRGGBBAA.
std::optional<Color> HtmlColor(std::string_view text) {
    if (text.empty() || text.front() != '#') {
        return std::nullopt;
    }
    text.remove_prefix(1);
    const bool shortForm = text.size() == 3 || text.size() == 4;
    if (!shortForm && text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    const std::size_t digits = shortForm ? 1 : 2;
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size() / digits; ++i) {
        unsigned value = 0;
        for (std::size_t k = 0; k < digits; ++k) {
            const char c = text[i * digits + k];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                return std::nullopt;
            }
            value = value * 16 + static_cast<unsigned>(digit);
        }
        channels[i] = static_cast<std::uint8_t>(shortForm ? value * 17 : value);
    }
    return ToColor(Color32{channels[0], channels[1], channels[2], channels[3]});
}

/// Rounds to five decimals, halves to even.
float RoundToFiveDecimals(float value) {
    const double scaled = static_cast<double>(value) * 100000.0;
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(scaled);
    std::fesetround(mode);
    return static_cast<float>(rounded / 100000.0);
}

/// Writes one shader argument into a material; false (with the reason) when it can't be.
bool ApplyShaderArgument(Material& material, const ShaderProperty& property,
                         const Models::ShaderArgument& argument, std::string& reason) {
    const std::string raw = argument.Value.value_or("");
    const std::string_view value = Text::Trim(raw);
    if (value.empty()) {
        reason = "no value";
        return false;
    }
    if (value.front() == '#') {
        // A colour that does not read is set as clear black, as the back office expects.
        material.SetColor(property.name, HtmlColor(value).value_or(Color::Clear()));
        return true;
    }
    const auto number = Text::ParseFloat(value);
    if (!number) {
        reason = "\"" + std::string(value) + "\" is not a number";
        return false;
    }
    material.SetFloat(property.name, *number);
    return true;
}

} // namespace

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

void AbstractView::updateBehaviours() {
    if (Content) {
        RecordLoader::LoadContentBehaviours(gameObject(), Content->Behaviors);
    }
}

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
    if (!Content || !Content->Shaders) {
        return;
    }
    // The shaders the platform registers are the table of what a record may name and set.
    for (const auto& record : Models::Present(Content->Shaders)) {
        const std::string name = record->Name.value_or("");
        const std::shared_ptr<Shader> shader = Shader::Find(name);
        if (!shader) {
            continue;
        }
        if (name.find("Transparent") != std::string::npos || name.find("GreenScreen") != std::string::npos ||
            name.find("AlphaCutout") != std::string::npos) {
            isTransparent = true;
        }
        for (Renderer* renderer : gameObject().GetComponentsInChildren<Renderer>(true)) {
            if (dynamic_cast<Canvas*>(renderer)) {
                continue; // UI keeps its own materials
            }
            Log::Info("found renderer on {}", gameObject().Name());
            const std::shared_ptr<Material> material = renderer->GetMaterial();
            if (!material) {
                continue;
            }
            material->SetShader(shader);
            for (const auto& argument : Models::Present(record->Arguments)) {
                const ShaderProperty* property = shader->FindProperty(argument->Name.value_or(""));
                if (!property) {
                    continue;
                }
                if (std::string reason; !ApplyShaderArgument(*material, *property, *argument, reason)) {
                    Log::Warning("Shader {} argument {} not set: {}", name, property->name, reason);
                }
            }
        }
    }
    if (isTransparent) {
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
                         return a->transform().Position().y < b->transform().Position().y;
                     });
    for (std::size_t i = 0; i < transparent.size(); ++i) {
        transparent[i]->SetQueuePosition(RenderQueue::Transparent + static_cast<int>(i));
    }
}

void AbstractView::OnEnable() {
    if (loaded && isTransparent) {
        UpdateRenderQueuePositions();
    }
}

void AbstractView::OnUpdate(float) {
    const std::uint64_t version = transform().WorldVersion();
    if (version == seenTransformVersion) {
        return;
    }
    seenTransformVersion = version;
    dispatchTransformChanged();
}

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
