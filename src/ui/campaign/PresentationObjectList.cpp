/*
 * Emptying the list destroys the object of each element that is still alive, then drops all the
 * handles.
 */
#include "ui/campaign/PresentationObjectList.h"

#include "engine/scene/Scene.h"
#include "ui/campaign/PresentationObjectUIElement.h"

namespace Korvel {

void PresentationObjectList::Clear() {
    for (const auto& element : contents) {
        if (element) {
            GetScene().Destroy(&element->gameObject());
        }
    }
    contents = {};
}

} // namespace Korvel
