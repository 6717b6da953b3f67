/*
 * Creates an object with an ArAnchor at a given pose, as long as the service is tracking, and
 * destroys it on request.
 */
#include "engine/ar/planes/ArAnchorManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/phone/ArService.h"

namespace korvel {

void ArAnchor::Describe(Properties<ArAnchor>&) {}
void ArAnchorManager::Describe(Properties<ArAnchorManager>&) {}

ArAnchor* ArAnchorManager::AddAnchor(const ArPose& pose) {
    if (!ArService::Tracking()) {
        return nullptr;
    }
    GameObject* object = GetScene().CreateObject("Anchor");
    object->transform().SetPositionAndRotation(pose.position, pose.rotation);
    return object->AddComponent<ArAnchor>();
}

bool ArAnchorManager::RemoveAnchor(ArAnchor* anchor) {
    if (!anchor) {
        return false;
    }
    // The whole object goes, not just the ArAnchor, and with it the other components it carries.
    GetScene().Destroy(&anchor->gameObject());
    return true;
}

} // namespace korvel
