#pragma once

#include "contracts/AbstractKorvelBehaviour.h"
#include "contracts/IFullscreenContent.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "ui/fullscreen/FullscreenUIView.h"

namespace Korvel {

class AudioPlayer;
class MenuController;
class SimpleImage;
class SimpleVideoPlayer;

namespace Behaviours {

/// Takes the content's video, picture or sound out of the scene into the full-screen view, at
/// once or `SwapTimestamp` seconds (of tracked time) after it starts; other content is anchored
/// in front of the camera instead. Back leaves full-screen through `Hide`.
class FullscreenContent final : public AbstractKorvelBehaviour, public IFullscreenContent {
public:
    static void Describe(korvel::Properties<FullscreenContent>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("ScreenOrientation", &FullscreenContent::ScreenOrientation);
        properties.Argument("SwapTimestamp", &FullscreenContent::SwapTimestamp);
    }

    /// Sound content is always upright.
    FullscreenOrientation ScreenOrientation = FullscreenOrientation::AutoRotation;
    /// Seconds from Init to full-screen; 0 is at once.
    float SwapTimestamp = 0;

    bool IsInstant() const override { return InitInStart && SwapTimestamp == 0; }
    void Init() override;
    /// Leaves full-screen: the view goes, and the content controller hears of it.
    void Hide() override;

    bool InFullscreen() const { return inFullscreen; }
    FullscreenUIView* View() const { return uiView.Get(); }

protected:
    void OnEnable() override;
    void OnUpdate(float deltaTime) override;
    void OnDestroy() override;

private:
    void beginSwitch();
    void beginTextureWait();
    korvel::Task waitForTexture();
    void enterFullscreen();
    void unbindSlider();

    korvel::Handle<SimpleVideoPlayer> videoPlayer;
    korvel::Handle<SimpleImage> image;
    korvel::Handle<AudioPlayer> audioPlayer;
    korvel::Handle<FullscreenUIView> uiView;
    korvel::Handle<MenuController> menuController;
    bool gotOnReadyWhenInactive = false;
    bool inFullscreen = false;
    float timestamp = 0;
    bool inited = false;
};

} // namespace Behaviours
} // namespace Korvel
