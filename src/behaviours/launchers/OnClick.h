#pragma once

#include "contracts/AbstractKorvelBehaviour.h"
#include "engine/scene/Handle.h"

#include <string>

namespace korvel {
class Collider;
struct RaycastHit;
} // namespace korvel

namespace Korvel::Behaviours {

/// "Button": fires its target on a tap on the content, or on the one named part of it.
class OnClick final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<OnClick>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("ListenCollider", &OnClick::ListenCollider).Hint("SelectFromColliders");
        properties.Argument("target", &OnClick::target).Hint("SelectFromBehaviours");
    }

    void Init() override;

    /// The object whose collider is listened to; empty for the whole content.
    std::string ListenCollider;
    std::string target;

private:
    void onTapped(const korvel::RaycastHit& hit);
    void fire();

    korvel::Handle<korvel::Collider> selectedCollider;
};

} // namespace Korvel::Behaviours
