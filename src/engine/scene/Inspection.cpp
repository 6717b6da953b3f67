/*
 * Keeps the registered locators and asks them, newest first, where an object or control is on the
 * screen, stopping at the first that answers. ShownText needs no locator and reads the object's
 * own components.
 */
#include "engine/scene/Inspection.h"

#include "base/Statics.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <vector>

namespace korvel::Inspection {
namespace {
struct Locators {
    std::vector<ScreenLocator*> list;
};
std::vector<ScreenLocator*>& List() {
    return Static<Locators>().list;
}
} // namespace

void AddLocator(ScreenLocator* locator) {
    List().push_back(locator);
}

void RemoveLocator(ScreenLocator* locator) {
    // Does nothing for a locator that is not in the list, and drops every entry of one added
    // twice.
    std::erase(List(), locator);
}

std::optional<Vector2> ScreenPointOf(const GameObject& object) {
    // A copy, so that adding or removing a locator during the calls does not invalidate the
    // iterators.
    const auto locators = List();
    for (auto it = locators.rbegin(); it != locators.rend(); ++it) {
        if (auto point = (*it)->ScreenPointOf(object)) {
            return point;
        }
    }
    return std::nullopt;
}

std::optional<Vector2> FindControl(std::string_view textOrName) {
    const auto locators = List();
    for (auto it = locators.rbegin(); it != locators.rend(); ++it) {
        if (auto point = (*it)->FindControl(textOrName)) {
            return point;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ShownText(const GameObject& object) {
    for (Component* component : object.Components()) {
        // ShowsText does not derive from Component, so only the run-time type can tell whether
        // this one has it.
        if (const auto* text = dynamic_cast<const ShowsText*>(component)) {
            return text->ShownText();
        }
    }
    return std::nullopt;
}

} // namespace korvel::Inspection
