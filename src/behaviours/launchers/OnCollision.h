#pragma once

#include "contracts/AbstractKorvelBehaviour.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace korvel {
class Collider;
struct Collision;
} // namespace korvel

namespace Korvel::Behaviours {

/// Fires its target when a collider of the content touches an object named in `CheckAgainst`,
/// or one whose descendants, parent or active ancestors carry such a name.
class OnCollision final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<OnCollision>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("Target", &OnCollision::Target).Hint("SelectFromBehaviours");
        properties.Argument("CheckAgainst", &OnCollision::CheckAgainst)
            .Hint("SelectMultipleInstantiatedObjects");
        properties.Argument("Repeating", &OnCollision::Repeating);
    }

    void Init() override;

    std::string Target;
    /// A JSON array of object names.
    std::string CheckAgainst;
    bool Repeating = false;

private:
    void onCollided(const korvel::Collision& collision);
    bool touchesListedObject(const korvel::Collision& collision) const;

    std::vector<std::string> checkAgainstNames;
    /// The content's colliders when Init ran; colliders added later are not watched.
    std::vector<korvel::Handle<korvel::Collider>> colliders;
};

} // namespace Korvel::Behaviours
