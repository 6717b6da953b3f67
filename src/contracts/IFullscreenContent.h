#pragma once

namespace Korvel {

/// A content's full-screen behaviour as the content parent and the menu see it.
class IFullscreenContent {
public:
    virtual ~IFullscreenContent() = default;
    /// Whether the content goes full-screen the moment it starts: the trigger is then placed in
    /// front of the camera.
    virtual bool IsInstant() const = 0;
    /// Leaves full-screen (the menu's Back).
    virtual void Hide() = 0;
};

} // namespace Korvel
