#pragma once

#include "contracts/MenuLayers.h"
#include "engine/gui/GuiFixture.h"
#include "engine/scene/Inspection.h"
#include "engine/scene/Resources.h"
#include "widgets/UIButton.h"
#include "widgets/WidgetTypes.h"

#include <string>
#include <vector>

namespace Korvel::testing {

/// Stands in for the menu where the widgets place their popups and loaders.
class MenuLayersStub final : public korvel::Component, public IMenuLayers {
public:
    korvel::Transform& MenuTransform() override { return transform(); }
    korvel::Transform* ScannerTransform() override { return scanner; }
    korvel::Transform* scanner = nullptr;
};

/// A phone-sized screen with the app's templates and widgets, and every button broadcast recorded.
class WidgetTest : public korvel::testing::GuiTest {
public:
    struct Click {
        UIButton* sender;
        UIButton::ActionType action;
        ClickArgs args;
    };
    std::vector<Click> clicks;

    WidgetTest() : GuiTest({540, 960}) {
        korvel::Resources::AddRoot(KORVEL_SOURCE_ASSETS);
        RegisterWidgetTypes(engine.Types());
        UIButton::Clicked().Subscribe([this](UIButton& sender, const ClickArgs& args) {
            clicks.push_back({&sender, sender.Action, args});
        });
    }

    /// A full-screen object under `parent` (the canvas when null).
    korvel::GameObject* Layer(const char* name, korvel::Transform* parent = nullptr) {
        korvel::GameObject* object = scene.CreateObject(name, parent ? parent : &canvas->transform());
        auto* rect = object->AddComponent<korvel::RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        return object;
    }
    /// A menu with its scanner and the "Parent" object that holds toasts.
    MenuLayersStub* AddMenu() {
        korvel::GameObject* menu = Layer("Menu");
        auto* layers = menu->AddComponent<MenuLayersStub>();
        layers->scanner = &Layer("ScanningView", &menu->transform())->transform();
        Layer("Parent", &menu->transform());
        return layers;
    }

    /// Taps where the driver would find the control that shows `textOrName`.
    bool TapControl(std::string_view textOrName) {
        auto at = korvel::Inspection::FindControl(textOrName);
        if (!at) {
            return false;
        }
        Tap(*at);
        return true;
    }
};

} // namespace Korvel::testing
