#pragma once

#include "contracts/AbstractKorvelBehaviour.h"
#include "engine/scene/Handle.h"

namespace Korvel {

class IMediaPlayer;
class MenuController;

namespace Behaviours {

/// Binds the menu's seek bar to the content's video, sound or animation (the last found of these,
/// in that order), and shows it while the content is shown.
class TimeSlider final : public AbstractKorvelBehaviour {
public:
    void Init() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    korvel::Handle<MenuController> menuController;
    IMediaPlayer* player = nullptr;
};

} // namespace Behaviours
} // namespace Korvel
