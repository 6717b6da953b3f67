#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace Korvel {

class PresentationObjectUIElement;

/// The element list of a campaign page; its object lays the elements out.
class PresentationObjectList final : public korvel::Component {
public:
    void AddElement(PresentationObjectUIElement* element) { contents.emplace_back(element); }
    /// Destroys every element's object and starts a new empty list.
    void Clear();
    const std::vector<korvel::Handle<PresentationObjectUIElement>>& Contents() const { return contents; }

private:
    std::vector<korvel::Handle<PresentationObjectUIElement>> contents;
};

} // namespace Korvel
