#pragma once

#include "contracts/AbstractKorvelBehaviour.h"
#include "contracts/ICaptureSharingText.h"
#include "core/content/ContentTracking.h"
#include "engine/scene/Handle.h"

#include <string>

namespace korvel {
class TypeRegistry;
}

namespace Korvel {
class QuickAccessUI;
class SceneLighting;
} // namespace Korvel

namespace Korvel::Behaviours::Trigger {

/// Sets the scene's light for the trigger's content; the last to start wins, and the light is
/// reset when the last one goes.
class LightSettings final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<LightSettings>& properties);

    bool DisableLight = false;
    /// 0 (dark) to 1.
    float Intensity = 0;
    bool DarkAmbient = false;

    void Init() override;

protected:
    void OnDestroy() override;

private:
    korvel::Handle<SceneLighting> sceneLighting;
};

/// A floor under the content, `Width` x `Height` world units, that shows only the content's
/// shadow. Not in the playground, which has its own.
class ShadowPlane final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<ShadowPlane>& properties);

    float Width = 0;
    float Height = 0;

    void Init() override;
};

/// The gestures that move, turn and scale the content; one left out is off.
class TouchGestures final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<TouchGestures>& properties);

    PositionMode Position = PositionMode::None;
    RotationMode Rotation = RotationMode::None;
    ScaleMode Scale = ScaleMode::None;

    void Init() override;
};

/// Shows the campaign's other presentations in the menu's quick-access bar while content is shown
/// off its print (playground, full screen, gyro).
class QuickAccessContent final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<QuickAccessContent>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
    }

    void Init() override;

protected:
    void OnDestroy() override;

private:
    korvel::Handle<QuickAccessUI> quickAccessUI;
};

/// A text added to the photos and videos shared while the content is shown.
class SharingOptions final : public AbstractKorvelBehaviour, public ICaptureSharingText {
public:
    static void Describe(korvel::Properties<SharingOptions>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("ExtraText", &SharingOptions::ExtraText);
    }

    const std::string& SharingText() const override { return ExtraText; }

    std::string ExtraText;
};

/// The trigger behaviours that set up the scene around the content: these, the offline save and
/// the stereo viewer.
void RegisterSceneBehaviours(korvel::TypeRegistry& types);

} // namespace Korvel::Behaviours::Trigger
