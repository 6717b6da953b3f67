#pragma once

#include "contracts/AbstractKorvelBehaviour.h"
#include "engine/scene/Enum.h"

#include <optional>
#include <string>

namespace Korvel {

KORVEL_ENUM(VisibilityChange, Show = 0, Hide = 1, Toggle = 2)
KORVEL_ENUM(PlayStateChange, Play = 0, Pause = 1, Toggle = 2)

namespace Behaviours {

/// Shows, hides or toggles the content items named in `Targets` (a JSON array of content ids):
/// their renderers, colliders and canvases, and with them their media.
class SetVisibility final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<SetVisibility>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("Visibility", &SetVisibility::Visibility);
        properties.Argument("Targets", &SetVisibility::Targets).Hint("SelectMultipleInstantiatedObjects");
    }

    void Init() override;

    VisibilityChange Visibility = VisibilityChange::Show;
    /// A JSON array of content ids; empty or null for none.
    std::string Targets;
};

/// Plays, pauses or toggles the media of the content items named in `Targets`; their visibility
/// stays as it is.
class SetPlayState final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<SetPlayState>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("PlayState", &SetPlayState::PlayState);
        properties.Argument("Targets", &SetPlayState::Targets).Hint("SelectMultipleInstantiatedObjects");
    }

    void Init() override;

    PlayStateChange PlayState = PlayStateChange::Play;
    /// A JSON array of content ids; empty or null for none.
    std::string Targets;
};

} // namespace Behaviours
} // namespace Korvel
