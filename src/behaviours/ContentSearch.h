#pragma once

#include <string_view>
#include <vector>

namespace korvel {
class GameObject;
}

namespace Korvel::Behaviours {

/// The first object below `root` (and `root` itself first, with `includeRoot`) whose name is
/// exactly `name`: depth first, children in order, each child's whole subtree before its next
/// sibling. Inactive objects count. Null when there is none.
korvel::GameObject* FindByName(korvel::GameObject& root, std::string_view name, bool includeRoot);

/// `root` and every object below it, inactive ones too, depth first.
std::vector<korvel::GameObject*> Subtree(korvel::GameObject& root);

/// `root` and every object below it that is switched on, with all objects between it and `root`:
/// what of `root` shows once `root` is shown, however its ancestors are now. Depth first.
std::vector<korvel::GameObject*> SwitchedOnSubtree(korvel::GameObject& root);

/// Whether `object` is `ancestor` or lies below it.
bool IsAtOrBelow(const korvel::GameObject* object, const korvel::GameObject& ancestor);

} // namespace Korvel::Behaviours
