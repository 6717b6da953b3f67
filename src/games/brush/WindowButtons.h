#pragma once

#include "base/Event.h"
#include "engine/gui/controls/Button.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Korvel {

/// Makes `button` raise `event` (a window's Back) when clicked, for as long as `owner` lives.
inline void ForwardClicks(korvel::Component* owner, const korvel::Handle<korvel::Button>& button,
                          korvel::Event<>& event) {
    if (button) {
        button->OnClick.Subscribe(owner, [&event] { event.Raise(); });
    }
}

} // namespace Korvel
