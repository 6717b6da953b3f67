#pragma once

#include "base/Log.h"
#include "contracts/AbstractKorvelBehaviour.h"
#include "contracts/AbstractRestriction.h"
#include "contracts/IContentObjects.h"
#include "contracts/IContentParent.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Korvel::testing {

KORVEL_ENUM(Speed, Slow = 0, Fast = 1, Faster = 2)

/// A behaviour with one argument of every kind records carry, and one template-only field.
class Sample final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<Sample>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("Label", &Sample::Label);
        properties.Argument("Count", &Sample::Count);
        properties.Argument("Seconds", &Sample::Seconds);
        properties.Argument("Pace", &Sample::Pace);
        properties.Argument("When", &Sample::When);
        properties.Field("Hidden", &Sample::Hidden);
    }

    void Init() override { ++initCount; }

    std::string Label = "unset";
    int Count = 7;
    float Seconds = 2.5f;
    Speed Pace = Speed::Fast;
    korvel::DateTime When;
    int Hidden = 1;
    int initCount = 0;
};

/// A behaviour without a Describe of its own.
class Plain final : public AbstractKorvelBehaviour {};

/// A rule that answers what it is told, at once.
class Fixed final : public AbstractRestriction {
public:
    static void Describe(korvel::Properties<Fixed>& properties) {
        properties.Argument("Hide", &Fixed::Hide);
        properties.Argument("Weight", &Fixed::Weight);
        properties.Argument("Reach", &Fixed::Reach);
    }
    void Init() override { Answer(Hide); }
    bool Hide = false;
    float Weight = 1;
    double Reach = 1;
};

/// Stands in for the content side's parent of one loaded trigger.
class TestContentParent final : public korvel::Component, public IContentParent {
public:
    std::string LoadedTriggerId() const override { return TriggerId; }
    std::string TriggerId;
};

/// Stands in for the content controller's list of content objects.
class TestContentObjects final : public korvel::Component, public IContentObjects {
public:
    korvel::GameObject* GetFromInstantiatedObjects(const std::string& contentId) const override {
        const auto found = objects.find(contentId);
        return found == objects.end() ? nullptr : found->second;
    }
    std::map<std::string, korvel::GameObject*> objects;
};

/// A fresh engine with the test types registered, recording the log.
class ContractsTest : public ::testing::Test {
public:
    ContractsTest() {
        korvel::Log::SetEcho(false);
        auto& types = engine.Types();
        types.Register<Sample>("Korvel.Behaviours.Sample");
        types.Register<Plain>("Korvel.Behaviours.Trigger.Plain");
        types.Register<Fixed>("Korvel.Restrictions.Fixed");
        korvel::Log::Received().Subscribe(
            [this](const korvel::LogMessage& message) { log.push_back(message.text); });
    }
    ~ContractsTest() override { korvel::Log::SetEcho(true); }

    bool Logged(const std::string& text) const {
        for (const std::string& line : log) {
            if (line == text) {
                return true;
            }
        }
        return false;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(1.0f / 60.0f);
        }
    }

    korvel::Engine engine;
    korvel::Scene& scene = engine.GetScene();
    std::vector<std::string> log;
};

} // namespace Korvel::testing
