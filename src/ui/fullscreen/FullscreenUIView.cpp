/*
 * Drives a full-screen overlay whose background rectangle takes zoom and pan while the image
 * inside it takes rotation and scale. OnCreate finds the parts and subscribes to the touch
 * gestures, which act only while the overlay is shown and end in ClampToScreen. Turning comes from
 * SetScreenOrientation directly or, once AutoRotation has been asked for, from the device's
 * orientation events, and both ways end in Turn. Turn uses the aspect last given to
 * SetAspectRatio, so the aspect has to be set before a landscape turn.
 */
#include "ui/fullscreen/FullscreenUIView.h"

#include "core/touch/TouchController.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/RawImage.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/phone/MotionSensors.h"
#include "platform/phone/Screen.h"
#include "widgets/ScreenOrientationHandler.h"
#include "widgets/UIButton.h"

#include <algorithm>
#include <string>

namespace Korvel {

void FullscreenUIView::Describe(korvel::Properties<FullscreenUIView>& properties) {
    properties.Field("background", &FullscreenUIView::background);
    properties.Field("image", &FullscreenUIView::image);
    properties.Field("backButton", &FullscreenUIView::backButton);
}

void FullscreenUIView::OnCreate() {
    if (korvel::GameObject* back = backButton.Get()) {
        // The template may leave out the button component; the action and rotation are set here in
        // either case, so they override what the template says.
        auto* button = back->GetComponent<UIButton>();
        if (!button) {
            button = back->AddComponent<UIButton>();
        }
        button->Action = UIButton::ActionType::Back;
        button->RotateWithScreen = true;
    }
    screenOrientationHandler = GetScene().FindObjectOfType<ScreenOrientationHandler>(true);
    if (background) {
        backgroundRect = background->GetComponent<korvel::RectTransform>();
    }
    // These callbacks capture this and hang on events that are reached without an instance, so
    // OnDestroy has to remove each of them.
    Touch::TouchController::Pinched().Subscribe(this, [this](float ratio) { OnPinched(ratio); });
    Touch::TouchController::DoubleDragged().Subscribe(
        this, [this](korvel::Vector2 now, korvel::Vector2 before) { OnDoubleDragged(now, before); });
}

void FullscreenUIView::OnDestroy() {
    Touch::TouchController::Pinched().Unsubscribe(this);
    Touch::TouchController::DoubleDragged().Unsubscribe(this);
    if (ScreenOrientationHandler* handler = screenOrientationHandler.Get()) {
        handler->DeviceOrientationChanged.Unsubscribe(this);
    }
}

void FullscreenUIView::Show() {
    if (background) {
        background->SetActive(true);
    }
}

void FullscreenUIView::Hide() {
    if (background) {
        background->SetActive(false);
    }
}

bool FullscreenUIView::IsShown() const {
    // Asks for the state in the hierarchy, so the overlay also counts as hidden, and ignores
    // gestures, while a parent of the background is inactive.
    return background && background->ActiveInHierarchy();
}

void FullscreenUIView::SetTextureReference(std::shared_ptr<korvel::Texture> texture) {
    if (image) {
        image->Texture = std::move(texture);
    }
}

std::shared_ptr<korvel::Texture> FullscreenUIView::GetCurrentTexture() const {
    return image ? image->Texture : nullptr;
}

void FullscreenUIView::SetAspectRatio(float aspect) {
    if (auto* fitter = image ? image->GetComponent<korvel::AspectRatioFitter>() : nullptr) {
        fitter->AspectRatio = aspect;
        fitter->UpdateRect();
    }
    // Stored even without an image or a fitter, because Turn needs it later to work out the
    // landscape scale.
    originalAspect = aspect;
}

void FullscreenUIView::SetAspectFitterMode(korvel::AspectMode mode) {
    if (auto* fitter = image ? image->GetComponent<korvel::AspectRatioFitter>() : nullptr) {
        fitter->AspectMode = mode;
        fitter->UpdateRect();
    }
}

void FullscreenUIView::SetImageShader(const korvel::Material* material) {
    if (!material || !material->GetShader() || !image) {
        return;
    }
    const std::string& name = material->GetShader()->Name();
    // A shader named "Unlit" looks for "UIUnlit", while any name containing "AlphaCutout" maps to
    // the one shared "UIAlphaCutout".
    const std::string uiName = name.find("AlphaCutout") != std::string::npos ? "UIAlphaCutout" : "UI" + name;
    std::shared_ptr<korvel::Shader> shader = korvel::Shader::Find(uiName);
    if (!shader) {
        return;
    }
    // The caller's material stays untouched. The main texture is set after the properties are
    // copied, so the image's own texture wins over whatever the copy brought along.
    auto copy = std::make_shared<korvel::Material>(shader);
    copy->CopyPropertiesFrom(*material);
    copy->SetMainTexture(image->Texture);
    image->Material = std::move(copy);
}

void FullscreenUIView::OnPinched(float ratio) {
    korvel::RectTransform* rect = backgroundRect.Get();
    if (!rect || !IsShown()) {
        return;
    }
    // Despite its name, a positive value shrinks the rectangle. A ratio of 1.1 gives about -100,
    // which moves each edge 100 units outwards; a ratio of 0.9 gives about 100 and moves each edge
    // inwards, as far as ClampToScreen allows.
    const float grow = (1 - ratio) * 1000;
    rect->SetOffsetMax(rect->OffsetMax() - korvel::Vector2(grow));
    rect->SetOffsetMin(rect->OffsetMin() + korvel::Vector2(grow));
    ClampToScreen();
}

void FullscreenUIView::OnDoubleDragged(korvel::Vector2 now, korvel::Vector2 before) {
    korvel::RectTransform* rect = backgroundRect.Get();
    if (!rect || !IsShown()) {
        return;
    }
    rect->SetOffsetMax(rect->OffsetMax() + (now - before));
    rect->SetOffsetMin(rect->OffsetMin() + (now - before));
    ClampToScreen();
}

// Dereferences backgroundRect unchecked, so callers must have tested it first, as both gesture
// handlers do. Each offset is limited by itself: with max 20 and min -20, a pinch of 30 inwards
// gives -10 and 10, and both come back to 0.
void FullscreenUIView::ClampToScreen() {
    korvel::RectTransform& rect = *backgroundRect;
    const korvel::Vector2 max = rect.OffsetMax();
    const korvel::Vector2 min = rect.OffsetMin();
    rect.SetOffsetMax({std::max(max.x, 0.0f), std::max(max.y, 0.0f)});
    rect.SetOffsetMin({std::min(min.x, 0.0f), std::min(min.y, 0.0f)});
}

void FullscreenUIView::Turn(float degrees, bool landscape) {
    if (!image) {
        return;
    }
    image->transform().SetEulerAngles({0, 0, degrees});
    float scale = 1;
    if (landscape) {
        const float aspect =
            static_cast<float>(korvel::Screen::Width()) / static_cast<float>(korvel::Screen::Height());
        // A quarter turn swaps the sides, so a picture fitted to the screen's width can be
        // enlarged until it meets an edge. On a 1080 x 2400 screen the aspect is 0.45. Content of
        // 1.78 has 1 / 1.78 = 0.56, which is larger, so the scale is 1.78 and its short side fills
        // the width. Content of 2.4 has 0.42, so the scale is 1 / 0.45 = 2.22 and its long side
        // fills the height.
        scale = aspect < 1 / originalAspect ? originalAspect : 1 / aspect;
    }
    image->transform().SetLocalScale(korvel::Vector3(scale));
}

void FullscreenUIView::SetScreenOrientation(FullscreenOrientation orientation) {
    switch (orientation) {
    case FullscreenOrientation::Landscape:
        if (korvel::Screen::DisplayCount() == 1) {
            Turn(-90, true);
        }
        break;
    case FullscreenOrientation::Portrait:
        Turn(0, false);
        break;
    case FullscreenOrientation::AutoRotation:
        // The flag lets repeated requests for AutoRotation subscribe only once; it is set only
        // when a handler was found, so a call without one changes nothing.
        if (ScreenOrientationHandler* handler = screenOrientationHandler.Get(); handler && !followsDevice) {
            followsDevice = true;
            handler->DeviceOrientationChanged.Subscribe(
                this, [this](korvel::DeviceOrientation turned) { OnDeviceOrientationChanged(turned); });
        }
        break;
    }
}

void FullscreenUIView::OnDeviceOrientationChanged(korvel::DeviceOrientation orientation) {
    if (korvel::Screen::DisplayCount() != 1 || !image) {
        return;
    }
    switch (orientation) {
    case korvel::DeviceOrientation::Portrait:
        Turn(0, false);
        break;
    case korvel::DeviceOrientation::PortraitUpsideDown:
        Turn(-180, false);
        break;
    case korvel::DeviceOrientation::LandscapeLeft:
        Turn(-90, true);
        break;
    case korvel::DeviceOrientation::LandscapeRight:
        Turn(90, true);
        break;
    // Any other orientation leaves the image turned as it was.
    default:
        break;
    }
}

} // namespace Korvel
