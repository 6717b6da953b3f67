/*
 * Surrounds the viewer with flying copies of the content. Emitter::Init sets up an overlay camera
 * for content on a target and freezes the look of older copies; emit then builds a ring of eight
 * points for each new copy, and makeCopy gives the ring to that copy's FlyingObjectScript, which
 * steers by itself from then on. The overlay camera's handle and the on/off switch sit in one
 * static FlyingState shared by all emitters and copies, and the camera's pose is the centre of the
 * rings.
 */
#include "behaviours/actions/Emitter.h"

#include "base/Clock.h"
#include "base/Statics.h"
#include "contracts/IView.h"
#include "core/content/ContentParent.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Shader.h"
#include "engine/scene/Scene.h"
#include "platform/phone/MotionSensors.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Korvel {

namespace {

struct FlyingState {
    bool isOn = true;
    /// The one flying-object camera, while it exists.
    korvel::Handle<Utils::FlyingObjectCamera> camera;
};

FlyingState& Flying() {
    return korvel::Static<FlyingState>();
}

} // namespace

// Gives out a reference to the shared flag, so one assignment stops or restarts all copies.
bool& FlyingObjectScript::IsOn() {
    return Flying().isOn;
}

void FlyingObjectScript::SetWayPoints(const std::vector<korvel::Vector3>& wp, float,
                                      EmitterFlyingDirection dir) {
    wayPoints = wp;
    const int count = static_cast<int>(wayPoints.size());
    // The index is raised before its first use. With eight points, CounterClockwise starts at 2
    // and first flies to index 3, the 135 degree point; Clockwise starts at 6 and flies to index
    // 7, which in the reversed list is the 0 degree point.
    nextTargetId = dir == EmitterFlyingDirection::CounterClockwise ? count / 4 : (count / 4) * 3;
    if (!wayPoints.empty()) {
        currentSpeed = 0;
        // Measured from the present pose, so the copy must be in its starting place before this
        // call.
        nextTarget = transform().Position() + transform().Forward() * 1.5f;
    }
}

void FlyingObjectScript::SetFlyingCamera(korvel::Camera* camera) {
    flyingCamera = camera;
}

void FlyingObjectScript::OnUpdate(float deltaTime) {
    // A copy that still has a parent holds still, so makeCopy has to detach it before it can fly.
    if (!IsOn() || wayPoints.empty() || transform().Parent()) {
        return;
    }
    // The gain per frame itself grows with time. At 60 frames a second a top speed of 2 is reached
    // after about 186 frames, some 3 seconds; the last step may go slightly past it.
    if (MOVEMENT_SPEED > currentSpeed) {
        currentSpeed += a * t;
        t += deltaTime;
    }
    currentTurnSpeed = std::max(currentSpeed, 1.0f);
    const korvel::Camera* camera = flyingCamera.Get();
    if (!camera) {
        return;
    }
    const korvel::Transform& eye = camera->transform();
    // Up follows the way the device is held, so that copies stay upright for the viewer when the
    // screen is turned.
    korvel::Vector3 up = eye.Up();
    switch (korvel::MotionSensors::Orientation()) {
    case korvel::DeviceOrientation::LandscapeRight:
        up = -eye.Right();
        break;
    case korvel::DeviceOrientation::LandscapeLeft:
        up = eye.Right();
        break;
    case korvel::DeviceOrientation::PortraitUpsideDown:
        up = -eye.Up();
        break;
    default:
        break;
    }
    korvel::Transform& self = transform();
    const korvel::Vector3 towards = nextTarget - self.Position();
    // There is no steering before the first target, which keeps the opening stretch straight; a
    // zero direction would give LookRotation nothing to work with.
    if (!firstTarget && glm::length(towards) > 0) {
        // Capped at 1 so that a long frame can't turn past the target.
        const float turn = std::min(currentTurnSpeed * deltaTime, 1.0f);
        self.SetRotation(korvel::Slerp(self.Rotation(), korvel::LookRotation(towards, up), turn));
    }
    self.SetPosition(self.Position() + self.Forward() * (currentSpeed * deltaTime));
    // Within 0.5 units counts as reached, so the opening stretch of 1.5 ends after about 1 unit.
    // After the last point the index wraps to 0.
    if (glm::distance(self.Position(), nextTarget) < 0.5f) {
        nextTargetId = nextTargetId + 1 >= static_cast<int>(wayPoints.size()) ? 0 : nextTargetId + 1;
        nextTarget = wayPoints[static_cast<std::size_t>(nextTargetId)];
        firstTarget = false;
    }
}

} // namespace Korvel

namespace Korvel::Utils {

void FlyingObjectCamera::OnStart() {
    gyroEnabled = korvel::Gyroscope::Available();
    if (gyroEnabled) {
        korvel::Gyroscope::SetEnabled(true);
    }
}

void FlyingObjectCamera::SetupCamera(int layer) {
    auto* camera = GetComponent<korvel::Camera>();
    if (!camera) {
        camera = gameObject().AddComponent<korvel::Camera>();
    }
    korvel::Camera* main = korvel::Camera::Main();
    if (!main) {
        return;
    }
    // Clearing only depth leaves the main camera's picture behind the copies. The masks then split
    // the layers: for layer 21 this camera has bit 21 alone, and the main camera loses just that
    // bit.
    camera->ClearFlags = korvel::CameraClearFlags::Depth;
    camera->CullingMask = 1 << layer;
    camera->Depth = static_cast<float>(cameraDepth);
    main->CullingMask &= ~(1 << layer);
    // Stays -1 if there was no main camera, which tells OnDestroy that no mask bit has to be given
    // back.
    drawnLayer = layer;
    camera->FieldOfView = main->FieldOfView;
    transform().SetPositionAndRotation(main->transform().Position(), main->transform().Rotation());
}

void FlyingObjectCamera::OnUpdate(float deltaTime) {
    if (!gyroEnabled) {
        return;
    }
    const korvel::Vector3 rate = korvel::Gyroscope::RotationRateUnbiased();
    const float scale = deltaTime * gyroSensitivity;
    // x and y turn against the measured rate and z turns with it, each as a separate step. A rate
    // of 0.5 on y over a frame of 0.02 s gives a scale of 1.2 and a turn of -0.6.
    korvel::Transform& eye = transform();
    eye.Rotate({-rate.x * scale, 0, 0});
    eye.Rotate({0, -rate.y * scale, 0});
    eye.Rotate({0, 0, rate.z * scale});
}

void FlyingObjectCamera::OnDestroy() {
    // The main camera draws the layer again, so that later copies on it are not invisible.
    if (korvel::Camera* main = korvel::Camera::Main(); main && drawnLayer >= 0) {
        main->CullingMask |= 1 << drawnLayer;
    }
}

} // namespace Korvel::Utils

namespace Korvel::Behaviours {

void Emitter::Init() {
    auto* parent = gameObject().GetComponentInParent<ContentParent>();
    if (parent && parent->TrackingType == ContentTrackingType::Target) {
        FlyingState& flying = Flying();
        // An emitter that finds the camera already there takes it over and sets it up again from
        // the main camera's present pose.
        if (!flying.camera) {
            flying.camera =
                GetScene().CreateObject("FlyingObjectCamera")->AddComponent<Utils::FlyingObjectCamera>();
        }
        flying.camera->gameObject().SetActive(true);
        flying.camera->SetupCamera(CopyLayer);
    }
    // Has to run before emit, or the new copies would be frozen as well.
    freezeEarlierCopies();
    emit();
    if (IView* view = GetView()) {
        view->SetVisibility(false);
    }
    Done();
}

void Emitter::freezeEarlierCopies() {
    for (const auto& handle : emittedObjects) {
        korvel::GameObject* copy = handle.Get();
        if (!copy) {
            continue;
        }
        for (korvel::Renderer* renderer : copy->GetComponentsInChildren<korvel::Renderer>(true)) {
            const std::shared_ptr<korvel::Material> present = renderer->SharedMaterial();
            if (!present) {
                continue;
            }
            // Copies share the content's material objects, so a new picture on the content would
            // show on the old ones too. A duplicate of their own keeps the present look, and
            // cutoff 0 ends a wipe caught half-way.
            auto frozen = std::make_shared<korvel::Material>(*present);
            if (present->GetShader() &&
                present->GetShader()->Name().find("ColourCutoutMobileUnlitShader") != std::string::npos) {
                frozen->SetFloat("_Cutoff", 0);
            }
            renderer->SharedMaterials = {frozen};
        }
    }
}

korvel::Vector3 Emitter::wayPoint(float degrees) const {
    korvel::Random& random = korvel::Random::Current();
    // The spread keeps rings from being perfect circles: for a Radius of 2, r lies between 1.8 and
    // 2 and h between -0.2 and 0.2.
    const float r = random.Range(0.9f * Radius, Radius);
    const float theta = degrees * 0.017453292f;
    const float cx = r * std::cos(theta);
    const float cz = r * std::sin(theta);
    const float h = random.Range(-0.1f * Radius, 0.1f * Radius);
    const Utils::FlyingObjectCamera* flying = Flying().camera.Get();
    if (!flying) {
        // Without the overlay camera the ring lies round the world origin.
        return {cx, h, cz};
    }
    const korvel::Transform& eye = flying->transform();
    const korvel::Vector3 p = eye.Position();
    const korvel::Vector3 R = eye.Right();
    const korvel::Vector3 U = eye.Up();
    const korvel::Vector3 F = eye.Forward();
    // In each pose one camera axis serves as up for h and another as sideways for cx. In
    // LandscapeLeft the right axis is up, as in FlyingObjectScript::OnUpdate; lying flat, the view
    // axis is vertical and takes h.
    switch (korvel::MotionSensors::Orientation()) {
    case korvel::DeviceOrientation::FaceDown:
        return p + F * h - U * cz + R * cx;
    case korvel::DeviceOrientation::FaceUp:
        return p - F * h + U * cz + R * cx;
    case korvel::DeviceOrientation::LandscapeLeft:
        return p + R * h + F * cz - U * cx;
    case korvel::DeviceOrientation::LandscapeRight:
        return p - R * h + F * cz + U * cx;
    case korvel::DeviceOrientation::PortraitUpsideDown:
        return p - U * h + F * cz - R * cx;
    default:
        return p + U * h + F * cz + R * cx;
    }
}

void Emitter::emit() {
    selectedDir = Direction;
    for (int i = 0; i < Amount; ++i) {
        points.clear();
        for (int step = 0; step < 8; ++step) {
            // Points run from 0 to 315 degrees, the CounterClockwise order, and are drawn afresh
            // for each copy.
            points.push_back(wayPoint(45.0f * static_cast<float>(step)));
        }
        if (Direction == EmitterFlyingDirection::Clockwise) {
            std::reverse(points.begin(), points.end());
        } else if (Direction == EmitterFlyingDirection::Random) {
            if (korvel::Random::Current().Value() > 0.5f) {
                std::reverse(points.begin(), points.end());
                // selectedDir must agree with the order of the points, because SetWayPoints picks
                // its starting index by it.
                selectedDir = EmitterFlyingDirection::Clockwise;
            } else {
                selectedDir = EmitterFlyingDirection::CounterClockwise;
            }
        }
        makeCopy(korvel::Random::Current().Range(0.9f * FlySpeed, FlySpeed));
    }
}

void Emitter::makeCopy(float speed) {
    korvel::Scene& scene = GetScene();
    korvel::GameObject& content = gameObject();
    korvel::GameObject* copy = scene.Instantiate(content, content.transform().Parent());
    auto* script = copy->AddComponent<FlyingObjectScript>();
    // The same material objects, so that a playing video shows on every copy.
    const auto originals = content.GetComponentsInChildren<korvel::Renderer>(true);
    const auto copies = copy->GetComponentsInChildren<korvel::Renderer>(true);
    // Pairs renderers by index, which relies on both objects listing them in the same order.
    for (std::size_t i = 0; i < originals.size() && i < copies.size(); ++i) {
        copies[i]->SetSharedMaterial(originals[i]->SharedMaterial());
    }
    if (IView* view = copy->GetComponent<IView>()) {
        view->SetVisibility(true);
    }
    const Utils::FlyingObjectCamera* flying = Flying().camera.Get();
    script->SetFlyingCamera(flying ? flying->GetComponent<korvel::Camera>() : korvel::Camera::Main());
    // Detach, place, then set the way points: the first target is measured from the final
    // position.
    copy->transform().SetParent(nullptr, true);
    copy->transform().SetPosition(content.transform().Position());
    script->SetWayPoints(points, Radius, selectedDir);
    script->MOVEMENT_SPEED = speed;
    copy->SetLayerRecursively(CopyLayer);
    if (SingleAudioMode) {
        // The copy was instantiated further up, so it already has its own sound when the content's
        // sources go.
        for (auto* audio : content.GetComponentsInChildren<korvel::AudioSource>(true)) {
            scene.Destroy(audio);
        }
    }
    copy->SetActive(true);
    emittedObjects.emplace_back(copy);
}

void Emitter::OnDestroy() {
    for (const auto& copy : emittedObjects) {
        if (copy) {
            GetScene().Destroy(copy.Get());
        }
    }
    emittedObjects.clear();
    // The camera's own OnDestroy then gives the layer back to the main camera.
    if (Utils::FlyingObjectCamera* camera = Flying().camera.Get()) {
        GetScene().Destroy(&camera->gameObject());
    }
}

} // namespace Korvel::Behaviours
