#pragma once

#include "engine/scene/Engine.h"
#include "host/Phone.h"
#include "platform/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvel::testing {

/// An engine with the phone as its first system, over a fresh data folder, stepped at 60 frames
/// a second. Permission dialogs answer `dialogAnswer` and are counted.
class PhoneTest : public ::testing::Test {
public:
    TemporaryFolder folder;
    Engine engine;
    std::vector<std::string> dialogs;
    std::vector<bool> pauses;
    bool dialogAnswer = true;

    Phone& MakePhone(DeviceProfile profile = {}) {
        PhoneOptions options;
        options.profile = profile;
        options.dataFolder = folder.path / "data";
        options.permissionDialog = [this](const std::string& permission) {
            dialogs.push_back(permission);
            return dialogAnswer;
        };
        engine.ApplicationPaused.Subscribe([this](bool paused) { pauses.push_back(paused); });
        phone = &engine.AddSystem<Phone>(engine, std::move(options));
        return *phone;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(1.0f / 60.0f);
        }
    }

    Phone* phone = nullptr;
};

} // namespace korvel::testing
