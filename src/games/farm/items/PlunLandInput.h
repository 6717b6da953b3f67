#pragma once

#include "core/touch/GestureSource.h"

namespace Korvel::Farm {

/// The farm's own gestures, beside the app's: the same recogniser, with rays that see every
/// layer, raising the farm's own events. One in the farm's tree.
class PlunLandInput final : public Touch::GestureSource<PlunLandInput> {
public:
    PlunLandInput();
};

} // namespace Korvel::Farm
