#pragma once

namespace Korvel {

/// A full menu screen, shown and hidden by the menu's screen state machine.
class IAppUIView {
public:
    virtual ~IAppUIView() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

} // namespace Korvel
