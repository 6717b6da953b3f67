/*
 * Turns touch events into the strokes of one drawing. Init claims the single active slot,
 * subscribes to the touch controller, then makes the tool panel and the drawing component. From
 * then on a swipe starts or extends currentStroke, and the end of the touch either commits it or
 * destroys it. A commit hands the stroke's object and samples to currentDrawingGO, and undo, clear
 * and save work on that component alone. Load bypasses currentStroke and adds finished strokes to
 * it directly.
 */
#include "games/brush/ARBrush.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "client/Config.h"
#include "core/touch/TouchController.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "games/brush/FloatBrushDrawingGO.h"
#include "games/brush/FloatBrushUI.h"
#include "services/storage/LocalStorage.h"
#include "ui/menu/MenuController.h"
#include "ui/scanning/ScanningBottomArea.h"

namespace Korvel::Behaviours::Trigger {

using korvel::Vector3;

namespace {

// Static storage is looked up by type, so this struct gives the active brush a slot of its own.
struct ActiveBrush {
    korvel::Handle<ARBrush> instance;
};

} // namespace

ARBrush* ARBrush::Instance() {
    return korvel::Static<ActiveBrush>().instance.Get();
}

void ARBrush::Init() {
    if (Instance()) {
        // A second start, of another brush or of this one, shuts it down.
        GetScene().Destroy(this);
        return;
    }
    korvel::Static<ActiveBrush>().instance = this;
    // Set only by the brush that took the slot. OnDestroy reads it, so a refused second brush goes
    // away without emptying the slot of the first.
    started = true;
    Touch::TouchController::SwipeMovedToPoint().Subscribe(this, [this](korvel::Vector2 at) { onSwipe(at); });
    Touch::TouchController::TouchEnded().Subscribe(this, [this] { onTouchEnded(); });
    // The panel comes before the drawing component, so Drawing() is still null while the panel's
    // Init runs.
    createPanel();
    currentDrawingGO = gameObject().AddComponent<FloatBrushDrawingGO>();
}

// On failure ui stays null, and onSwipe then ignores touches: without a panel there are no
// settings to draw with.
void ARBrush::createPanel() {
    auto created = korvel::Resources::Instantiate(Config::FloatBrushUIResourcePath);
    if (!created) {
        korvel::Log::Error("The brush's tools: {}", created.Error());
        return;
    }
    korvel::GameObject* panel = *created;
    korvel::Transform* area = nullptr;
    if (auto* menu = GetScene().FindObjectOfType<MenuController>(true)) {
        auto* bottom = menu->gameObject().GetComponentInChildren<ScanningBottomArea>(true);
        // The scanner's bottom area is preferred and the menu itself is the fallback; with no menu
        // in the scene, area stays null.
        area = bottom ? &bottom->transform() : &menu->transform();
    }
    panel->transform().SetParent(area, false);
    panel->transform().SetLocalScale(Vector3(1));
    if (auto* rect = panel->GetComponent<korvel::RectTransform>()) {
        rect->SetAnchoredPosition({0, 0});
    }
    ui = panel->GetComponent<FloatBrushUI>();
    if (!ui) {
        korvel::Log::Error("The brush's tools template has no FloatBrushUI");
        GetScene().Destroy(panel);
        return;
    }
    ui->Init(*this);
}

void ARBrush::OnTrackingFound() {
    setStrokesActive(true);
}

void ARBrush::OnTrackingLost() {
    setStrokesActive(false);
}

// Reaches committed strokes only, since a stroke in progress is not yet in StrokeGOs. Entries
// whose object is gone are passed over.
void ARBrush::setStrokesActive(bool active) {
    if (!currentDrawingGO) {
        return;
    }
    for (const auto& stroke : currentDrawingGO->StrokeGOs) {
        if (stroke) {
            stroke->SetActive(active);
        }
    }
}

korvel::GameObject* ARBrush::StrokeInProgress() const {
    // Both tests count: currentStroke is already set between startStroke and the first sample,
    // while held is still false.
    return held && currentStroke ? currentStroke->Object() : nullptr;
}

void ARBrush::onSwipe(korvel::Vector2 position) {
    const korvel::Camera* camera = korvel::Camera::Main();
    if (!camera || !ui || !currentDrawingGO) {
        return;
    }
    // The third component is the depth in front of the camera, so a finger position becomes a
    // world point on the drawing surface.
    const Vector3 point = camera->ScreenToWorldPoint({position.x, position.y, BrushDistance});
    // The first swipe of a touch opens the stroke. If that fails, held stays false and the next
    // swipe tries again.
    if (!held) {
        startStroke(point);
        if (!currentStroke) {
            return;
        }
    }
    held = true;
    currentStroke->AddSample(point);
    // Tested after the sample, when the tube has just been swept again. A count of exactly 60000
    // still continues the same stroke.
    if (currentStroke->VertexCount() > VertexLimit) {
        continueAtVertexLimit();
    }
}

void ARBrush::startStroke(Vector3 point) {
    currentStroke = BrushStroke::Create(transform(), point, ui->CurrentSettings());
    if (!currentStroke) {
        korvel::Log::Error("The brush has no shape {}", static_cast<int>(ui->GetCurrentBrush()));
    }
}

// Reached only after a sweep, which takes two samples: the bare shape a tube starts as has far
// fewer vertices than the limit. That is why sections[1] exists here.
void ARBrush::continueAtVertexLimit() {
    const auto& sections = currentStroke->Sections();
    // Samples are stored newest first. Both points are copied out now because commitStroke resets
    // currentStroke, which leaves the sections reference dangling.
    const Vector3 older = sections[1]->Point.ToVector3();
    const Vector3 newer = sections[0]->Point.ToVector3();
    commitStroke();
    // The new stroke repeats the last segment of the old one, so no gap shows. If the old stroke
    // ended in p499 and p500, the new one starts at p499 and then gets p500.
    startStroke(older);
    if (!currentStroke) {
        return;
    }
    // commitStroke cleared held, but the finger is still down; left false, the next swipe would
    // open yet another stroke.
    held = true;
    currentStroke->AddSample(older);
    currentStroke->AddSample(newer);
}

void ARBrush::onTouchEnded() {
    // Only a stroke in progress is committed: other touches (a pinch) end too.
    if (held && currentStroke) {
        // The panel is tested as well because commitStroke reads the settings from it without a
        // check.
        if (currentStroke->Sections().size() > 1 && ui) {
            commitStroke();
        } else if (korvel::GameObject* lone = currentStroke->Object()) {
            // A touch of one sample leaves nothing behind.
            GetScene().Destroy(lone);
        }
    }
    currentStroke.reset();
    held = false;
}

// Needs a live ui whenever there is a stroke and a drawing. The stroke's object stays in the
// scene; only the building state is dropped.
void ARBrush::commitStroke() {
    held = false;
    korvel::GameObject* stroke = currentStroke ? currentStroke->Object() : nullptr;
    if (!stroke || !currentDrawingGO) {
        return;
    }
    const BrushSettings now = ui->CurrentSettings();
    // Must come before the reset, since Sections() refers to data inside currentStroke.
    currentDrawingGO->AddStroke(*stroke, now.color, now.scale, static_cast<int>(now.shape), now.metallic,
                                now.smoothness, currentStroke->Sections());
    currentStroke.reset();
    StrokeCountChanged.Raise(currentDrawingGO->StrokeCount());
}

void ARBrush::Undo() {
    if (!currentDrawingGO) {
        return;
    }
    if (korvel::GameObject* latest = currentDrawingGO->GetLatestStrokeGO()) {
        currentDrawingGO->RemoveStroke(latest);
        StrokeCountChanged.Raise(currentDrawingGO->StrokeCount());
    }
}

void ARBrush::Clear() {
    if (!currentDrawingGO) {
        return;
    }
    currentDrawingGO->Clear();
    StrokeCountChanged.Raise(0);
}

void ARBrush::Save(const std::string& name) {
    if (!currentDrawingGO) {
        return;
    }
    currentDrawingGO->Drawing.Name = name;
    LocalStorage::SaveFloatBrushDrawing(currentDrawingGO->Drawing);
}

void ARBrush::Load(const std::string& filepath) {
    if (!currentDrawingGO) {
        return;
    }
    std::optional<FloatBrushDrawing> loaded = LocalStorage::LoadFloatBrushDrawing(filepath);
    if (!loaded) {
        return;
    }
    // The file's strokes are added one by one, so those read before a faulty entry stay in the
    // drawing.
    for (const auto& saved : loaded->Strokes) {
        if (!saved || saved->Sections.empty()) {
            korvel::Log::Error("{}: a stroke without samples; the rest is not loaded", filepath);
            return;
        }
        // The number comes from a file, so it is checked before it is cast to the enum below.
        if (!IsFloatBrushType(saved->BrushType)) {
            korvel::Log::Warning("{}: a stroke of unknown brush {} is skipped", filepath, saved->BrushType);
            continue;
        }
        BrushSettings settings;
        // Alpha is not taken from the record: a loaded stroke is opaque.
        settings.color = {saved->Red, saved->Green, saved->Blue, 1};
        settings.scale = saved->BrushSize;
        settings.shape = static_cast<FloatBrushType>(saved->BrushType);
        settings.metallic = saved->BrushMetallic;
        settings.smoothness = saved->BrushSmoothness;
        // Rebuilt as saved: the vertex limit is not applied again.
        std::optional<BrushStroke> stroke =
            BrushStroke::Create(transform(), saved->Sections.back()->Point.ToVector3(), settings);
        if (!stroke) {
            continue;
        }
        // Swept while the object still stands at the first sample, as it did when drawn. The
        // samples are world points converted with the object's own transform, so placing the
        // object first would cancel the saved placement.
        stroke->Rebuild(saved->Sections);
        korvel::GameObject* object = stroke->Object();
        object->transform().SetLocalPosition(saved->LocalPosition.ToVector3());
        object->transform().SetLocalEulerAngles(saved->LocalEulers.ToVector3());
        // Recorded after it is placed, so that saving again keeps the drawing where it was.
        currentDrawingGO->AddStroke(*object, settings.color, settings.scale, saved->BrushType,
                                    settings.metallic, settings.smoothness, stroke->Sections());
        StrokeCountChanged.Raise(currentDrawingGO->StrokeCount());
    }
}

void ARBrush::Delete(const std::string& filepath) {
    LocalStorage::DeleteFloatBrushDrawing(filepath);
}

void ARBrush::OnDestroy() {
    Touch::TouchController::SwipeMovedToPoint().Unsubscribe(this);
    Touch::TouchController::TouchEnded().Unsubscribe(this);
    // A refused brush has no panel, strokes or slot to give up.
    if (!started) {
        return;
    }
    if (ui) {
        GetScene().Destroy(&ui->gameObject());
    }
    // An unfinished stroke is not part of the drawing yet, so the Clear below would not remove it.
    if (korvel::GameObject* unfinished = StrokeInProgress()) {
        GetScene().Destroy(unfinished);
    }
    if (currentDrawingGO) {
        currentDrawingGO->Clear();
    }
    korvel::Static<ActiveBrush>().instance.Reset();
}

} // namespace Korvel::Behaviours::Trigger
