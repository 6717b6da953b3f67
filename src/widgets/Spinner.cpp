/*
 * Turns the object by unscaled frame time, so a changed time scale does not alter its speed.
 */
#include "widgets/Spinner.h"

#include "engine/scene/Engine.h"

namespace Korvel {

void Spinner::OnUpdate(float /*deltaTime*/) {
    transform().Rotate({0, 0, DegreesPerSecond * korvel::Time::UnscaledDeltaTime()});
}

} // namespace Korvel
