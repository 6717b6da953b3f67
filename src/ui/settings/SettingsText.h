#pragma once

#include "engine/scene/Task.h"

namespace korvel {
class GameObject;
}

namespace Korvel {

/// Lays a long localized text out again over two frames (its size fitter off, then on), so that
/// its box takes the height of the text it was given.
korvel::Task RefreshLayout(korvel::GameObject& text);

} // namespace Korvel
