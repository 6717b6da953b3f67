#pragma once

#include "base/Lifeline.h"

#include <string>

namespace korvel {

/// Base of scene objects and components: a name, an id for logs and dumps, and a lifeline that
/// handles and subscriptions watch. Memory stays valid until the end of the frame in which the
/// object is destroyed, so a listener may destroy the object that is calling it.
class Object : public Mortal {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() override = default;

    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    /// Unique for the life of the engine; never reused.
    int InstanceId() const { return instanceId; }
    /// True from the moment Destroy takes effect (or DestroyImmediate is called).
    bool IsDestroyed() const { return !IsAlive(); }

protected:
    friend class Scene;
    void EndLife() { Die(); }

private:
    std::string name;
    int instanceId;
};

} // namespace korvel
