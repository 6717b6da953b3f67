/*
 * Gives behaviour tests a small running scene whose time moves only when they ask. The constructor
 * installs the clock and registers the component types, then builds the scene. A test adds its
 * behaviour to the content item, starts it through Init or a raised touch event and moves on with
 * Step. It then reads the outcome from the transforms, the view's flag, the count of starts or the
 * collected log.
 */
#pragma once

#include "base/Clock.h"
#include "base/Log.h"
#include "behaviours/BehaviourTypes.h"
#include "client/models/ContentTypes.h"
#include "contracts/AbstractKorvelBehaviour.h"
#include "contracts/IView.h"
#include "core/content/ContentParent.h"
#include "core/touch/TouchController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Korvel::testing {

/// A content view that shows nothing and forwards the tracking notices to the behaviours on its
/// object, as the content views do.
class ContentView final : public korvel::Component, public IView {
public:
    korvel::GameObject& ViewObject() const override { return gameObject(); }
    bool IsTransparent() const override { return false; }
    // Keeps the record and reports success; nothing is loaded, so the view is ready as soon as
    // this returns.
    bool Init(std::shared_ptr<KorvelLibrary::Models::Content> content) override {
        Content = std::move(content);
        return true;
    }
    void OnTrackingFound() override {
        for (auto* behaviour : gameObject().GetComponents<AbstractKorvelBehaviour>()) {
            behaviour->OnTrackingFound();
        }
    }
    void OnTrackingLost() override {
        for (auto* behaviour : gameObject().GetComponents<AbstractKorvelBehaviour>()) {
            behaviour->OnTrackingLost();
        }
    }
    void LoadContent() override {}
    void Pause() override {}
    void Resume() override {}
    void ResetTransform() override {}
    void UpdateGOTransform() override {}
    void UpdateContentTransform() override {}
    void SetProperties() override {}
    bool GetVisibility() const override { return VisibilityState; }
    // Only the flag changes and no renderer is touched, so a test that wants to know whether a
    // behaviour hid the content reads VisibilityState.
    void SetVisibility(bool visible) override { VisibilityState = visible; }
    void RaycastHit(korvel::Vector2 at) override { GotHitByRaycast.Raise(at); }
    void UpdateShader() override {}
    void ResetShader() override {}
    void SetEditMode(bool) override {}
    void SetQueuePosition(int) override {}
    void UpdateRenderQueuePositions() override {}
};

/// The action launchers fire: counts its starts.
class Fired final : public AbstractKorvelBehaviour {
public:
    // Leaves starting to an explicit Init, so that `started` counts launches and not the object's
    // own start.
    Fired() { InitInStart = false; }
    void Init() override { ++started; }
    int started = 0;
};

/// A fresh engine on a stepped clock with physics, a main camera at the origin looking along +Z,
/// the touch controller, and one content parent at (0, 0, 5) holding a content item "content"
/// that carries a view and a Fired with the Id "hit".
class BehavioursTest : public ::testing::Test {
public:
    BehavioursTest() {
        korvel::Log::SetEcho(false);
        // Each message's text is kept in order of arrival, for Logged to search. This comes before
        // the scene is built, so messages from the set-up are in the list too.
        korvel::Log::Received().Subscribe(
            [this](const korvel::LogMessage& message) { log.push_back(message.text); });
        korvel::Clock::Install(clock);
        // The types are registered before the first object is created, so that they are known when
        // components are added below. Tests that use render or view components register those
        // types themselves.
        korvel::RegisterPhysicsTypes(engine.Types());
        RegisterBehaviourTypes(engine.Types());
        engine.AddSystem<korvel::PhysicsSystem>();
        camera = scene.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<korvel::Camera>();
        scene.CreateObject("Touch")->AddComponent<Touch::TouchController>();
        parentObject = scene.CreateObject("parent");
        parent = parentObject->AddComponent<ContentParent>();
        // Moved before the content is added. The content has no offset of its own, so it starts at
        // the same world position, which tests rely on when they write (0, 0, 5).
        parentObject->transform().SetPosition({0, 0, 5});
        content = AddContent("content");
        view = content->GetComponent<ContentView>();
        counter = content->AddComponent<Fired>();
        counter->Id = "hit";
    }
    // The echo is switched through a static call and not through this fixture's engine, so it is
    // put back for tests that run afterwards.
    ~BehavioursTest() override { korvel::Log::SetEcho(true); }

    /// A content item below the content parent, with a view bound to a record of that Id.
    korvel::GameObject* AddContent(const std::string& id) {
        korvel::GameObject* object = scene.CreateObject(id, &parentObject->transform());
        auto record = std::make_shared<KorvelLibrary::Models::ContentTypes::SimpleImage>();
        record->Id = id;
        // The view is bound before the caller gets the object, so a behaviour added afterwards
        // finds a view that already has its content.
        object->AddComponent<ContentView>()->Init(record);
        return object;
    }

    template <class T>
    T* Add(korvel::GameObject* object = nullptr) {
        // Without an object the component goes on the `content` item, which is what most tests
        // want.
        return (object ? object : content)->AddComponent<T>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame runs, so code that reads the clock and code that
            // uses the frame's delta agree. Both advance by a sixtieth of a second: Step(30) is
            // half a second, Step(60) a whole one.
            clock->Advance(1.0 / 60.0);
            engine.Frame(1.0f / 60.0f);
        }
    }

    bool Logged(const std::string& text) const {
        for (const std::string& line : log) {
            // A part of a line is enough, so tests can name the fixed start of a message and leave
            // out details that vary.
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    korvel::Engine engine;
    // Has to stay below `engine`: members are initialised in the order of declaration, and this
    // one is taken from it.
    korvel::Scene& scene = engine.GetScene();
    std::shared_ptr<korvel::ManualClock> clock = std::make_shared<korvel::ManualClock>();
    // These plain pointers do not own what they point to. A test that destroys one of these
    // objects must not use its pointer afterwards; a korvel::Handle can be asked whether its
    // object still exists.
    korvel::GameObject* camera = nullptr;
    korvel::GameObject* parentObject = nullptr;
    ContentParent* parent = nullptr;
    korvel::GameObject* content = nullptr;
    ContentView* view = nullptr;
    Fired* counter = nullptr;
    std::vector<std::string> log;
};

} // namespace Korvel::testing
