#pragma once

#include <string>

namespace Korvel {

/// A text that a trigger's content adds to the photos and videos shared while it is shown. The
/// menu reads it from each active content parent when a capture is taken.
class ICaptureSharingText {
public:
    virtual ~ICaptureSharingText() = default;
    virtual const std::string& SharingText() const = 0;
};

} // namespace Korvel
