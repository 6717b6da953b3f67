/*
 * Gives scene tests an engine that moves only when the test steps it, and a component that writes
 * down the hooks called on it. A test attaches such components, steps the engine and compares the
 * journal with the order it expects. The journal is one static list shared by all of them, so
 * entries stay across tests until someone clears it.
 */
#pragma once

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvel::testing {

/// A fresh engine per test, stepped by hand at 60 frames a second.
class SceneTest : public ::testing::Test {
public:
    Engine engine;
    // Refers into engine, so it has to be declared after it.
    Scene& scene = engine.GetScene();

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(1.0f / 60.0f);
        }
    }
};

/// Writes each hook it receives into a shared journal as "name.Hook".
class Recorder : public Component {
public:
    static void Describe(Properties<Recorder>& properties) {
        properties.Field("Label", &Recorder::Label);
        properties.Field("Partner", &Recorder::Partner);
        properties.Argument("Count", &Recorder::Count);
    }

    Recorder() = default;
    explicit Recorder(std::string label) : Label(std::move(label)) {}

    std::string Label;
    Handle<GameObject> Partner;
    int Count = 0;

    static std::vector<std::string>& Journal() {
        static std::vector<std::string> shared;
        return shared;
    }

protected:
    void Note(const char* hook) { Journal().push_back(Label + "." + hook); }
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnDisable() override { Note("Disable"); }
    void OnStart() override { Note("Start"); }
    void OnUpdate(float) override { Note("Update"); }
    void OnDestroy() override { Note("Destroy"); }
};

} // namespace korvel::testing
