#pragma once

#include "base/Log.h"
#include "core/touch/TouchController.h"
#include "engine/gui/GuiFixture.h"
#include "engine/render/components/Light.h"
#include "engine/scene/Resources.h"
#include "games/brush/ARBrush.h"
#include "games/brush/BrushTypes.h"
#include "games/brush/FloatBrushDrawingGO.h"
#include "games/brush/FloatBrushUI.h"
#include "platform/TemporaryFolder.h"
#include "platform/phone/Application.h"
#include "services/ServicesConfig.h"
#include "services/localization/Localization.h"
#include "ui/UiTypes.h"
#include "widgets/WidgetTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Korvel::testing {

/// A phone screen with the UI toolkit, a main camera at the origin looking along +Z, a light,
/// the touch controller, the app's templates and a fresh data folder; `Start` puts a brush on a
/// content object at (0, 0, 2) and its tool panel on the screen's canvas.
class BrushTest : public korvel::testing::GuiTest {
public:
    BrushTest() : GuiTest({540, 960}) {
        korvel::Log::SetEcho(false);
        korvel::Log::Received().Subscribe(
            [this](const korvel::LogMessage& message) { log.push_back(message.text); });
        korvel::Application::State().persistentDataPath = data.path;
        const std::string assets = KORVEL_TEST_DATA "/../../assets";
        korvel::Resources::AddRoot(assets);
        Services().AssetsFolder = assets;
        Utils::Localization::Init();
        RegisterWidgetTypes(engine.Types());
        RegisterUiTypes(engine.Types());
        RegisterBrushTypes(engine.Types());
        camera->transform().SetPosition({0, 0, 0});
        camera->BackgroundColor = {0.18f, 0.2f, 0.24f, 1};
        korvel::GameObject* sun = scene.CreateObject("Light");
        sun->AddComponent<korvel::Light>();
        sun->transform().SetEulerAngles({40, -30, 0});
        scene.CreateObject("Touch")->AddComponent<Touch::TouchController>();
        owner = scene.CreateObject("ContentParent");
        owner->transform().SetPosition({0, 0, 2});
    }
    ~BrushTest() override { korvel::Log::SetEcho(true); }

    using ARBrush = Behaviours::Trigger::ARBrush;

    /// A started brush on `object` (the content object when null), its panel on the canvas.
    korvel::Handle<ARBrush> Start(korvel::GameObject* object = nullptr) {
        auto* brush = (object ? object : owner)->AddComponent<ARBrush>();
        brush->StrokeCountChanged.Subscribe([this](int count) { counts.push_back(count); });
        brush->Init();
        if (FloatBrushUI* panel = brush->Panel()) {
            panel->transform().SetParent(&canvas->transform(), false);
            auto* rect = panel->GetComponent<korvel::RectTransform>();
            rect->SetAnchoredPosition({0, 160});
            panel->transform().SetLocalScale(korvel::Vector3(0.5f));
        }
        korvel::Handle<ARBrush> started(brush);
        Step();
        return started;
    }

    /// One finger drawing through `points` (screen pixels from the bottom-left), as the touch
    /// controller reports it, then lifted.
    static void Draw(const std::vector<korvel::Vector2>& points) {
        for (const korvel::Vector2& point : points) {
            Touch::TouchController::SwipeMovedToPoint().Raise(point);
        }
        Touch::TouchController::TouchEnded().Raise();
    }

    /// A line of `samples` points from `from` to `to`, screen pixels.
    static std::vector<korvel::Vector2> Line(korvel::Vector2 from, korvel::Vector2 to, int samples = 12) {
        std::vector<korvel::Vector2> points;
        for (int i = 0; i < samples; ++i) {
            points.push_back(from + (to - from) * (static_cast<float>(i) / static_cast<float>(samples - 1)));
        }
        return points;
    }

    bool Logged(const std::string& text) const {
        for (const std::string& line : log) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    korvel::TemporaryFolder data;
    korvel::GameObject* owner = nullptr;
    std::vector<int> counts;
    std::vector<std::string> log;
};

} // namespace Korvel::testing
