#pragma once

#include "engine/scene/Handle.h"

#include <string>

namespace korvel {
class Animator;
class AudioSource;
class GameObject;
class Transform;
} // namespace korvel

namespace Korvel::Farm {

class PlunLandItemComponent;

/// What the walking creatures share: their rays, their turns and their parts.
namespace CreatureMoves {

/// Three rays of `distance` from just above the item, ahead and `width` to either side: whether
/// any meets a collider (other than the item's own).
bool HasObstacle(const korvel::Transform& item, float distance, float width);
/// A fresh turn: 60 to 119 degrees, left or right.
float RandomTurn();
/// The first active farm item of kind `id` under `parent`, in hierarchy order.
PlunLandItemComponent* FindItem(const korvel::Transform* parent, const std::string& id);
void Play(const korvel::Handle<korvel::Animator>& animator, const char* state);

} // namespace CreatureMoves
} // namespace Korvel::Farm
