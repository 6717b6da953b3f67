#pragma once

#include "base/Maths.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvel {

class GameObject;

/// How drivers and tests find what the screen shows. The renderer places objects through the
/// main camera; the UI toolkit places its rectangles and finds its controls.
class ScreenLocator {
public:
    virtual ~ScreenLocator() = default;
    /// The centre of `object` on the screen, in pixels from the bottom-left; none when it has no
    /// place there.
    virtual std::optional<Vector2> ScreenPointOf(const GameObject& object) = 0;
    /// The topmost visible control (button, toggle, field) that shows `textOrName` as its text, or
    /// whose object has that name, and the screen point where a tap reaches it.
    virtual std::optional<Vector2> FindControl(std::string_view /*textOrName*/) { return std::nullopt; }
};

/// A component that shows a text: a label, 3-D text, an input field.
class ShowsText {
public:
    virtual ~ShowsText() = default;
    virtual std::string ShownText() const = 0;
};

/// The scene as drivers and tests inspect it. Per engine, main thread only.
namespace Inspection {
/// Adds a locator; its owner removes it before it goes. Later ones are asked first.
void AddLocator(ScreenLocator* locator);
void RemoveLocator(ScreenLocator* locator);
/// The first answer of the locators.
std::optional<Vector2> ScreenPointOf(const GameObject& object);
std::optional<Vector2> FindControl(std::string_view textOrName);
/// The text that the first of the object's components that shows one shows.
std::optional<std::string> ShownText(const GameObject& object);
} // namespace Inspection

} // namespace korvel
