#pragma once

namespace Korvel {

/// A panel inside the scanner overlay that follows the overlay's state (the brush's tools). The
/// scanner finds it in the scene by this type, because such panels sit above it.
class IScannerStateListener {
public:
    virtual ~IScannerStateListener() = default;
    /// The overlay's new state: Scanning 0, ViewingPhoto 1, TakingPhoto 2.
    virtual void SetUIState(int state) = 0;
};

} // namespace Korvel
