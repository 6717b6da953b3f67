#include "widgets/Pulse.h"

#include "base/Maths.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Korvel {

void Pulse::OnUpdate(float /*deltaTime*/) {
    elapsed = std::fmod(elapsed + korvel::Time::UnscaledDeltaTime(), Period);
    // 0 at the start of a period, 1 halfway through.
    const float phase = 0.5f - 0.5f * std::cos(elapsed / Period * 2 * korvel::Pi);
    const float scale = korvel::Mathf::Lerp(1.0f, MinScale, phase);
    transform().SetLocalScale({scale, scale, 1});
}

} // namespace Korvel
