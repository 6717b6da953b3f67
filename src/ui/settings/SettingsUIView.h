#pragma once

#include "engine/scene/Component.h"
#include "ui/menu/IAppUIView.h"

namespace Korvel {

/// The Settings screen: one scrolling page of sections, each a component that sets itself up.
class SettingsUIView final : public korvel::Component, public IAppUIView {
public:
    void Show() override { gameObject().SetActive(true); }
    void Hide() override { gameObject().SetActive(false); }
};

} // namespace Korvel
