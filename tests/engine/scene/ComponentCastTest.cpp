#include "SceneFixture.h"

#include "engine/scene/ComponentCast.h"

namespace korvel::testing {
namespace {

/// An interface that sits after the component in memory, so that a cast must move the pointer.
class Sized {
public:
    virtual ~Sized() = default;
    virtual int Size() const = 0;
    int padding[3] = {};
};

class Plain final : public Component {};

class Box final : public Component, public Sized {
public:
    int Size() const override { return 4; }
};

class Crate final : public Sized, public Component {
public:
    int Size() const override { return 9; }
};

using ComponentCastTest = SceneTest;

TEST_F(ComponentCastTest, RemembersWhereTheInterfaceLiesForEachConcreteType) {
    GameObject* object = scene.CreateObject("Things");
    std::vector<Component*> things{object->AddComponent<Plain>(), object->AddComponent<Box>(),
                                   object->AddComponent<Crate>(), object->AddComponent<Box>()};
    // Twice over: once to learn, once from what was learnt.
    for (int round = 0; round < 2; ++round) {
        for (Component* thing : things) {
            SCOPED_TRACE(round);
            EXPECT_EQ(ComponentCast<Sized>(thing), dynamic_cast<Sized*>(thing));
            const Component* constant = thing;
            EXPECT_EQ(ComponentCast<const Sized>(constant), dynamic_cast<const Sized*>(constant));
            EXPECT_EQ(ComponentCast<Box>(thing), dynamic_cast<Box*>(thing));
        }
    }
    EXPECT_EQ(ComponentCast<Sized>(things[1])->Size(), 4);
    EXPECT_EQ(ComponentCast<Sized>(things[2])->Size(), 9);
    EXPECT_EQ(ComponentCast<Sized>(static_cast<Component*>(nullptr)), nullptr);
}

} // namespace
} // namespace korvel::testing
