#pragma once

#include <string>

namespace korvel {
class GameObject;
}

namespace Korvel {

/// The content objects the content controller has created, as behaviours reach them. The
/// content controller implements it; behaviours find it in the scene by this type.
class IContentObjects {
public:
    virtual ~IContentObjects() = default;
    /// The object of the first loaded content, of any trigger, whose content has the Id
    /// `contentId`; null when there is none.
    virtual korvel::GameObject* GetFromInstantiatedObjects(const std::string& contentId) const = 0;
};

} // namespace Korvel
