/*
 * Follows an emitter from its start to its removal: the copies it makes, the extra camera that
 * draws them, their flight round the viewer and the clean-up. Which camera draws the copies is
 * read from the layer masks, and the flight is judged by distances after simulated seconds.
 */
#include "behaviours/BehavioursFixture.h"

#include "behaviours/actions/Emitter.h"

#include <glm/geometric.hpp>

namespace Korvel::testing {
namespace {

using Behaviours::Emitter;

// The mask holds one bit for each layer: layer 3, for example, is tested with 1 << 3, which is 8.
bool DrawsLayer(const korvel::Camera& camera, int layer) {
    return (camera.CullingMask & (1 << layer)) != 0;
}

TEST_F(BehavioursTest, AnEmitterReleasesCopiesThatCircleTheViewerOnTheirOwnCamera) {
    parent->TrackingType = ContentTrackingType::Target;
    camera->transform().SetPosition({0, 0, 0});
    auto* emitter = Add<Emitter>();
    emitter->Amount = 3;
    emitter->Radius = 2;
    emitter->FlySpeed = 1;
    int done = 0;
    emitter->BehaviourDone.Subscribe([&done] { ++done; });
    emitter->Init();

    // No frame has been stepped yet, so the copies, the camera and the done notice all have to
    // come from within Init.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(view->VisibilityState);
    ASSERT_EQ(emitter->EmittedObjects().size(), 3u);
    korvel::GameObject* flyingCamera = scene.Find("FlyingObjectCamera");
    ASSERT_NE(flyingCamera, nullptr);
    const auto* main = camera->GetComponent<korvel::Camera>();
    EXPECT_FALSE(DrawsLayer(*main, Emitter::CopyLayer));
    EXPECT_TRUE(DrawsLayer(*flyingCamera->GetComponent<korvel::Camera>(), Emitter::CopyLayer));
    for (const auto& copy : emitter->EmittedObjects()) {
        // Without a parent a copy does not follow the content when that moves.
        EXPECT_EQ(copy->transform().Parent(), nullptr);
        EXPECT_EQ(copy->Layer(), Emitter::CopyLayer);
        EXPECT_NE(copy->GetComponent<FlyingObjectScript>(), nullptr);
    }

    // They leave the content and then stay on their rings, about 2 units round the camera.
    const korvel::Vector3 start = emitter->EmittedObjects()[0]->transform().Position();
    Step(60 * 5);
    EXPECT_GT(glm::distance(emitter->EmittedObjects()[0]->transform().Position(), start), 0.5f);
    Step(60 * 30);
    for (const auto& copy : emitter->EmittedObjects()) {
        // The camera stands at the origin, so the length of a position is the distance from the
        // viewer. The bounds are wide round the Radius of 2.
        const float distance = glm::length(copy->transform().Position());
        EXPECT_GT(distance, 0.8f);
        EXPECT_LT(distance, 3.5f);
    }

    // A second start adds copies; the emitter takes them and its camera with it, and the main
    // camera draws the copies' layer again.
    emitter->Init();
    EXPECT_EQ(emitter->EmittedObjects().size(), 6u);
    // The handle turns false once its object is destroyed, which a plain pointer could not show.
    const korvel::Handle<korvel::GameObject> first = emitter->EmittedObjects()[0];
    scene.Destroy(emitter);
    // Lets the requested destruction be carried out before its effects are read.
    Step(2);
    EXPECT_FALSE(first);
    EXPECT_EQ(scene.Find("FlyingObjectCamera"), nullptr);
    EXPECT_TRUE(DrawsLayer(*main, Emitter::CopyLayer));
}

} // namespace
} // namespace Korvel::testing
