#pragma once

namespace korvel {
class Transform;
}

namespace Korvel {

/// Where the menu's popups and loaders go. The menu controller implements it; the widgets find it
/// in the scene by this type, because the menu sits above them.
class IMenuLayers {
public:
    virtual ~IMenuLayers() = default;
    /// The menu's own object on its canvas: confirmation popups and full-screen loaders cover it.
    virtual korvel::Transform& MenuTransform() = 0;
    /// The scanner overlay; null when the menu has none.
    virtual korvel::Transform* ScannerTransform() = 0;
};

} // namespace Korvel
