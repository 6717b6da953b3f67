/*
 * Moves a video, picture or sound into a full-screen view and keeps that view supplied. Init looks
 * up the media components and begins the switch at once or leaves it to the countdown in OnUpdate.
 * Pictures and sound go straight on to enterFullscreen, while a video first waits in
 * waitForTexture until it has a texture. A changed video texture runs enterFullscreen again with
 * the view it already has. Hide and OnDestroy take the view down and release the menu's media
 * slider.
 */
#include "behaviours/media/FullscreenContent.h"

#include "base/Log.h"
#include "client/Config.h"
#include "contracts/TrackingSignals.h"
#include "core/content/ContentController.h"
#include "core/content/ContentParent.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "ui/menu/MenuController.h"
#include "ui/scanning/ScanningUIView.h"
#include "views/SimpleImage.h"
#include "views/SimpleVideoPlayer.h"
#include "views/audio/AudioPlayer.h"
#include "views/audio/AudioVisualiser.h"

namespace Korvel::Behaviours {

void FullscreenContent::Init() {
    // Each of these may be missing. What is found decides the route in beginSwitch: video first,
    // then picture or sound, and anchoring on screen if there is none.
    videoPlayer = GetComponent<SimpleVideoPlayer>();
    image = GetComponent<SimpleImage>();
    audioPlayer = GetComponent<AudioPlayer>();
    inFullscreen = false;
    // Counted down on a copy, because IsInstant still reads SwapTimestamp.
    timestamp = SwapTimestamp;
    if (SwapTimestamp == 0) {
        beginSwitch();
    }
    inited = true;
}

void FullscreenContent::OnUpdate(float deltaTime) {
    if (!inited) {
        return;
    }
    if (!inFullscreen) {
        // The switch comes in the first update that finds nothing left: from 1 second with frames
        // of 0.4, three updates bring the count to -0.2 and the fourth switches.
        if (timestamp > 0) {
            timestamp -= deltaTime;
        } else {
            beginSwitch();
        }
        return;
    }
    if (SimpleVideoPlayer* player = videoPlayer.Get(); player && uiView) {
        auto texture = player->GetVideoTextureReference();
        // A null texture is ignored, so the view keeps the last one it was given.
        if (texture && texture != uiView->GetCurrentTexture()) {
            uiView->SetTextureReference(texture);
        }
    }
}

void FullscreenContent::beginSwitch() {
    // Set before any view exists, so OnUpdate does not begin the switch again while a video is
    // still waiting for its texture.
    inFullscreen = true;
    if (SimpleVideoPlayer* player = videoPlayer.Get()) {
        // A new or resized texture sets the view up again.
        player->VideoTextureChanged.Subscribe(this, [this] {
            // Until there is a view, the first setup is left to the ready path below.
            if (uiView) {
                beginTextureWait();
            }
        });
        if (player->IsReadyToPlay) {
            beginTextureWait();
        } else {
            player->VideoPlayerReady.Subscribe(this, [this] {
                videoPlayer->VideoPlayerReady.Unsubscribe(this);
                beginTextureWait();
            });
        }
        return;
    }
    if (image || audioPlayer) {
        enterFullscreen();
        return;
    }
    if (auto* controller = GetScene().FindObjectOfType<ContentController>()) {
        controller->AnchorContentParentOnScreen(gameObject().GetComponentInParent<ContentParent>());
    }
}

void FullscreenContent::beginTextureWait() {
    // An inactive object only notes the request and OnEnable takes it up. Several requests made
    // meanwhile become a single wait.
    if (!gameObject().ActiveInHierarchy()) {
        gotOnReadyWhenInactive = true;
        return;
    }
    StartTask(waitForTexture());
}

void FullscreenContent::OnEnable() {
    if (gotOnReadyWhenInactive) {
        gotOnReadyWhenInactive = false;
        beginTextureWait();
    }
}

korvel::Task FullscreenContent::waitForTexture() {
    // Looks once at the end of each frame, with no time limit. The player is fetched through its
    // handle every round, as it may disappear during the wait.
    while (true) {
        auto frameEnd = korvel::EndOfFrame();
        co_await frameEnd;
        SimpleVideoPlayer* player = videoPlayer.Get();
        if (player && player->GetVideoTextureReference()) {
            break;
        }
    }
    auto oneMore = korvel::EndOfFrame();
    co_await oneMore;
    enterFullscreen();
}

void FullscreenContent::enterFullscreen() {
    menuController = GetScene().FindObjectOfType<MenuController>(true);
    FullscreenUIView* view = uiView ? uiView.Get() : GetScene().FindObjectOfType<FullscreenUIView>(true);
    // Noted before the creation below, after which the pointer no longer tells whether the view
    // was found or made by this call.
    const bool made = !view;
    if (!view) {
        auto made = korvel::Resources::Instantiate(Config::FullscreenVideoUIViewResourcePath);
        if (!made) {
            korvel::Log::Error("The full-screen view: {}", made.Error());
            return;
        }
        view = (*made)->GetComponent<FullscreenUIView>();
        if (!view) {
            GetScene().Destroy(*made);
            return;
        }
    }
    if (!menuController || !menuController->ScanningView) {
        // Only a view made here goes; one found in the scene is another showing's.
        if (made) {
            GetScene().Destroy(&view->gameObject());
        }
        return;
    }
    korvel::Transform& scanner = menuController->ScanningView->transform();
    // A view that already sits under the scanner, as on a repeated pass, keeps its position and
    // scale.
    if (view->transform().Parent() != &scanner) {
        // Attached first, so that the child count below includes the view. With six children it
        // moves to index 3, leaving two above it at 4 and 5; with fewer than three the index stays
        // at 0.
        view->transform().SetParent(&scanner, false);
        // The scanner's last two children stay drawn above the view.
        view->transform().SetSiblingIndex(std::max(0, scanner.ChildCount() - 3));
        view->transform().SetLocalScale(korvel::Vector3(1));
    }
    uiView = view;

    // Sound takes precedence over video for the slider. A picture has no player, so the slider is
    // left as it is.
    if (IMediaPlayer* player = audioPlayer ? static_cast<IMediaPlayer*>(audioPlayer.Get())
                                           : static_cast<IMediaPlayer*>(videoPlayer.Get())) {
        menuController->SetMediaSlider(player);
    }
    korvel::AspectMode mode = korvel::AspectMode::FitInParent;
    float ratio = 1;
    std::shared_ptr<korvel::Texture> texture;
    auto* renderer = GetComponent<korvel::Renderer>();
    if (SimpleVideoPlayer* player = videoPlayer.Get()) {
        const auto [width, height] = player->GetVideoResolution();
        ratio = height > 0 ? width / height : 1;
        texture = player->GetVideoTextureReference();
    } else if (image) {
        std::shared_ptr<korvel::Material> material = renderer ? renderer->SharedMaterial() : nullptr;
        if (auto main = material ? material->GetTexture("_MainTex") : nullptr) {
            texture = main;
            // Converted before dividing, as whole-number division would turn 1920 by 1080 into 1
            // instead of about 1.78. A height of zero falls back to a square.
            ratio = main->Height() > 0
                        ? static_cast<float>(main->Width()) / static_cast<float>(main->Height())
                        : 1;
        }
    } else if (audioPlayer) {
        if (auto backdrop = korvel::Resources::Load<korvel::Texture2D>(Config::AudioBGResourcePath)) {
            texture = *backdrop;
            ratio = static_cast<float>(texture->Width()) / static_cast<float>(std::max(1, texture->Height()));
        }
        auto* visualiser = GetComponent<AudioVisualiser>();
        // Init can run again on the same object, so a visualiser that is already there is reused.
        if (!visualiser) {
            visualiser = gameObject().AddComponent<AudioVisualiser>();
        }
        visualiser->Init(view->transform());
        // Replaces the configured orientation and must come before SetScreenOrientation below,
        // which reads it.
        ScreenOrientation = FullscreenOrientation::Portrait;
        mode = korvel::AspectMode::EnvelopeParent;
    }
    view->SetAspectFitterMode(mode);
    view->SetAspectRatio(ratio);
    view->SetTextureReference(texture);
    if (renderer) {
        view->SetImageShader(renderer->SharedMaterial().get());
    }
    view->Show();
    view->SetScreenOrientation(ScreenOrientation);
    // Raised last, so listeners find the view attached, filled and shown.
    FullscreenStateChanged().Raise(true, *this);
}

void FullscreenContent::Hide() {
    // Without a view there is nothing to announce, so a second call, or one before the view was
    // set up, only releases the slider.
    if (FullscreenUIView* view = uiView.Get()) {
        GetScene().Destroy(&view->gameObject());
        // Emptied before Done and the event, so a listener that asks for the view gets null, and
        // one that calls Hide again does not announce the change twice.
        uiView = nullptr;
        Done();
        FullscreenStateChanged().Raise(false, *this);
    }
    unbindSlider();
}

void FullscreenContent::unbindSlider() {
    if (MenuController* menu = menuController.Get()) {
        menu->SetMediaSlider(nullptr);
    }
}

void FullscreenContent::OnDestroy() {
    // The view hangs under the scanner and not under this object, so it has to be destroyed
    // explicitly.
    if (FullscreenUIView* view = uiView.Get()) {
        GetScene().Destroy(&view->gameObject());
    }
    if (SimpleVideoPlayer* player = videoPlayer.Get()) {
        player->VideoPlayerReady.Unsubscribe(this);
    }
    unbindSlider();
}

} // namespace Korvel::Behaviours
