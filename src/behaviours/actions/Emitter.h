#pragma once

#include "base/Maths.h"
#include "contracts/AbstractKorvelBehaviour.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace korvel {
class Camera;
}

namespace Korvel {

/// Which way the copies of an emitter fly round their ring.
KORVEL_ENUM(EmitterFlyingDirection, Random = 0, Clockwise = 1, CounterClockwise = 2)

/// Flies a copy of content along a ring of way points for ever: first 1.5 units straight ahead,
/// then from point to point, speeding up to its top speed.
class FlyingObjectScript final : public korvel::Component {
public:
    /// All copies move only while true.
    static bool& IsOn();

    void SetWayPoints(const std::vector<korvel::Vector3>& wp, float radius, EmitterFlyingDirection dir);
    void SetFlyingCamera(korvel::Camera* camera);

    /// Top speed, world units a second.
    float MOVEMENT_SPEED = 2;

private:
    void OnUpdate(float deltaTime) override;

    float currentSpeed = 0;
    float currentTurnSpeed = 0;
    /// Acceleration factor.
    float a = 0.007f;
    /// Seconds of acceleration so far.
    float t = 0;
    bool firstTarget = true;
    std::vector<korvel::Vector3> wayPoints;
    korvel::Vector3 nextTarget{0};
    int nextTargetId = 0;
    korvel::Handle<korvel::Camera> flyingCamera;
};

} // namespace Korvel

namespace Korvel::Utils {

/// A camera that draws only the emitters' copies, over the main camera's picture, turned by the
/// gyroscope: the copies circle the user whatever the tracking does.
class FlyingObjectCamera final : public korvel::Component {
public:
    /// Draws only `layer`, from the main camera's pose; the main camera stops drawing it until
    /// this camera goes.
    void SetupCamera(int layer);

private:
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    void OnDestroy() override;

    int cameraDepth = 5;
    /// Degrees per radian of gyroscope turn.
    float gyroSensitivity = 60;
    bool gyroEnabled = false;
    int drawnLayer = -1;
};

} // namespace Korvel::Utils

namespace Korvel::Behaviours {

/// Releases copies of its content that fly on rings around the viewer, and hides the content.
class Emitter final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<Emitter>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("Amount", &Emitter::Amount).Range(1, 50);
        properties.Argument("Radius", &Emitter::Radius).Range(0.5, 10);
        properties.Argument("FlySpeed", &Emitter::FlySpeed).Range(0.5, 10);
        properties.Argument("Direction", &Emitter::Direction);
        properties.Argument("SingleAudioMode", &Emitter::SingleAudioMode);
    }

    /// The layer of the copies, which the flying-object camera draws.
    static constexpr int CopyLayer = 21;

    void Init() override;

    int Amount = 0;
    float Radius = 0;
    float FlySpeed = 0;
    EmitterFlyingDirection Direction = EmitterFlyingDirection::Random;
    /// Only the copies of the first start keep the content's sound.
    bool SingleAudioMode = false;

    /// The copies released so far.
    const std::vector<korvel::Handle<korvel::GameObject>>& EmittedObjects() const { return emittedObjects; }

private:
    void OnDestroy() override;
    void emit();
    korvel::Vector3 wayPoint(float degrees) const;
    void makeCopy(float speed);
    void freezeEarlierCopies();

    std::vector<korvel::Vector3> points;
    std::vector<korvel::Handle<korvel::GameObject>> emittedObjects;
    EmitterFlyingDirection selectedDir = EmitterFlyingDirection::Random;
};

} // namespace Korvel::Behaviours
