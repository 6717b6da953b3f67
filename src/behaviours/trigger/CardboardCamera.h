#pragma once

#include "contracts/AbstractKorvelBehaviour.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"

namespace korvel {
class Button;
class Camera;
class UiImage;
} // namespace korvel

namespace Korvel::Behaviours::Trigger {

/// The viewer for a phone in a headset: a button on the scanner switches it on and off. On, the
/// screen is split in two halves, each drawn by its own camera from the same point, and a gaze
/// that rests on content with a tap launcher for `fuseLength` seconds taps it; a ring in each
/// half empties as the gaze rests. One instance at a time: a second removes itself.
class CardboardCamera final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<CardboardCamera>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
    }

    static constexpr const char* ButtonName = "CardboardButton";
    static constexpr const char* RightCameraName = "RightCamera";
    /// Gaze time that makes a click, seconds.
    static constexpr float fuseLength = 2;

    void Init() override;

    /// On when off, off when on: the button's click.
    void Toggle();
    bool ViewerOn() const { return static_cast<bool>(rightCamera); }

protected:
    void OnUpdate(float deltaTime) override;
    void OnDestroy() override;

private:
    void createButton();
    korvel::UiImage* createFuse(const char* name, korvel::Vector2 anchor);
    void switchOn();
    void switchOff();
    korvel::Task copyFieldOfViewAfterTwoFrames();
    void copyFieldOfView();
    void gaze(float deltaTime);
    void setFuses(bool enabled);

    korvel::Handle<korvel::Button> cardboardButton;
    korvel::Handle<korvel::UiImage> leftFuse;
    korvel::Handle<korvel::UiImage> rightFuse;
    korvel::Handle<korvel::Camera> rightCamera;
    /// The main camera, split while the mode is on.
    korvel::Handle<korvel::Camera> mainCamera;
    bool raycast = false;
    /// Seconds the gaze has rested on clickable content; -1000 just after a click.
    float fuseTimer = 0;
    bool initialised = false;
};

} // namespace Korvel::Behaviours::Trigger
