#pragma once

#include "base/Clock.h"
#include "engine/gui/GuiFixture.h"
#include "engine/gui/graphics/Label.h"
#include "engine/scene/Inspection.h"
#include "engine/scene/Resources.h"
#include "host/PlatformThread.h"
#include "host/java/RuntimePermissions.h"
#include "platform/phone/Device.h"
#include "platform/phone/JavaBridge.h"
#include "platform/phone/Permissions.h"
#include "services/ServicesConfig.h"
#include "services/localization/Localization.h"
#include "ui/UiTypes.h"
#include "ui/menu/MenuController.h"
#include "widgets/UIButton.h"
#include "widgets/UILoaderAnimation.h"
#include "widgets/WidgetTypes.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace Korvel::testing {

/// The phone's look: its screen size and language.
struct Phone {
    int width;
    int height;
    const char* language;
};

/// The app's menu, built from its template on a phone of the given size and language, with the
/// host's permission class answering from `answers` (as the user in the system's dialog would).
class MenuTest : public korvel::testing::GuiTest {
public:
    MenuController* menu = nullptr;
    std::map<std::string, bool> answers;
    int dialogsShown = 0;
    std::vector<UIButton::ActionType> clicks;

    explicit MenuTest(Phone phone = {540, 960, "English"}) : GuiTest({phone.width, phone.height}) {
        // The menu brings its own canvas.
        scene.DestroyImmediate(&canvas->gameObject());
        korvel::Screen::State().safeArea = {0, 0, static_cast<float>(phone.width),
                                            static_cast<float>(phone.height)};
        korvel::Device::State().language = phone.language;
        korvel::Resources::AddRoot(KORVEL_SOURCE_ASSETS);
        Services().AssetsFolder = KORVEL_SOURCE_ASSETS;
        Utils::Localization::Init();
        RegisterWidgetTypes(engine.Types());
        RegisterUiTypes(engine.Types());
        book =
            std::make_unique<korvel::PermissionBook>(korvel::PermissionPolicy::Ask, std::filesystem::path());
        permissions = std::make_shared<korvel::RuntimePermissions>(
            *book, platformThread,
            [this](const std::string& permission) {
                ++dialogsShown;
                return answers.count(permission) ? answers[permission] : false;
            },
            [](bool) {});
        korvel::Java::RegisterClass(korvel::Permissions::JavaClassName, permissions);
        auto made = korvel::Resources::Instantiate("UIPrefabs/Menu");
        if (!made) {
            ADD_FAILURE() << made.Error();
            return;
        }
        menu = (*made)->GetComponent<MenuController>();
        UIButton::Clicked().Subscribe(
            [this](UIButton& sender, const ClickArgs&) { clicks.push_back(sender.Action); });
        // The menu shows the scanner at its first frame; the scanner starts at the next.
        Step(2);
    }

    /// Frames until the host has shown its dialogs and the answers have come back from the
    /// platform's thread (a few milliseconds of real time at most).
    void SettlePermissions() {
        // A request waits behind a full-screen loader until its answer is handled.
        for (int i = 0; i < 500 && UILoaderAnimation::FullscreenLoaderCount() > 0; ++i) {
            permissions->ShowDialogs();
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Step();
    }

    void Back() {
        korvel::Input::State().keysReleased = {korvel::KeyCode::Escape};
        Step();
        korvel::Input::State().keysReleased.clear();
    }

    bool TapControl(std::string_view textOrName) {
        auto at = korvel::Inspection::FindControl(textOrName);
        if (!at) {
            return false;
        }
        Tap(*at);
        return true;
    }

    /// The text of the first label at `path` below `root`.
    static std::string TextAt(korvel::GameObject& root, std::string_view path) {
        korvel::Transform* found = root.transform().Find(path);
        auto* label = found ? found->gameObject().GetComponent<korvel::Label>() : nullptr;
        return label ? label->GetText() : "(none)";
    }

private:
    korvel::PlatformThread platformThread;
    std::unique_ptr<korvel::PermissionBook> book;
    std::shared_ptr<korvel::RuntimePermissions> permissions;
};

} // namespace Korvel::testing
