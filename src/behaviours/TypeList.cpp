/*
 * Sorts registered types into families by the namespace in their names and writes them out as a
 * Markdown reference. Each family getter takes the types of one namespace and passes them through
 * offered, which thins them out in one back-office environment. Reference is built on those same
 * getters, so its text differs between environments in the same way. Nothing is cached: each call
 * reads the registry again.
 */
#include "behaviours/TypeList.h"

#include "base/Log.h"
#include "client/Config.h"
#include "engine/scene/TypeRegistry.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace Korvel::Utils {

namespace {

/// The back-office environment that offers fewer types.
constexpr std::string_view ReducedEnvironment = "harrowtop";

// "Korvel.Behaviours.Trigger.X" gives "Korvel.Behaviours.Trigger", and a name without a dot gives
// an empty view. The result points into the name passed in.
std::string_view NamespaceOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(0, dot);
}

// Matches anywhere in the name and minds case, so "Mission" also hits "OnMissionComplete".
bool ContainsAny(std::string_view name, const std::vector<std::string_view>& parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [name](std::string_view part) { return name.find(part) != std::string_view::npos; });
}

/// "float", or "one of A, B" for an enum.
std::string TypeText(const korvel::Property& property) {
    // For an enum the type name holds the choices with a bar between them: "A|B" becomes "one of
    // A, B". The bars have to go because this text ends up in a Markdown table cell, where a bar
    // starts a new column.
    std::string type = property.TypeName();
    if (!property.IsEnum()) {
        return type;
    }
    std::string choices;
    for (const char c : type) {
        choices += c == '|' ? std::string(", ") : std::string(1, c);
    }
    return "one of " + choices;
}

/// "0 to 500", "at least 1", or empty.
std::string RangeText(const korvel::PropertyHints& hints) {
    if (hints.min && hints.max) {
        // The g format drops needless zeros, so 500.0 is shown as 500, but it turns to exponents
        // for large values: 1000000 is shown as 1e+06.
        return fmt::format("{:g} to {:g}", *hints.min, *hints.max);
    }
    if (hints.min) {
        return fmt::format("at least {:g}", *hints.min);
    }
    if (hints.max) {
        return fmt::format("at most {:g}", *hints.max);
    }
    return {};
}

} // namespace

// The registry is kept by reference and must outlive this object.
TypeList::TypeList(const korvel::TypeRegistry& types) : types(types) {}

std::vector<const korvel::TypeEntry*> TypeList::GetTypesInNamespace(std::string_view nameSpace) const {
    std::vector<const korvel::TypeEntry*> found;
    for (const korvel::TypeEntry* entry : types.All()) {
        const std::string className = ClassName(*entry);
        // Entries without a create function, or whose class name starts with "<", are left out
        // even when the namespace fits.
        if (NamespaceOf(entry->name) == nameSpace && entry->create && !className.starts_with("<")) {
            found.push_back(entry);
        }
    }
    return found;
}

std::vector<const korvel::TypeEntry*> TypeList::GetAvailableBehaviours() const {
    // The words in braces are parts of class names to hide, and they count only in the reduced
    // environment.
    return offered(GetTypesInNamespace("Korvel.Behaviours"), {"Mission"});
}

std::vector<const korvel::TypeEntry*> TypeList::GetAvailableRestrictions() const {
    return offered(GetTypesInNamespace("Korvel.Restrictions"), {"ARKit"});
}

std::vector<const korvel::TypeEntry*> TypeList::GetAvailableTriggerBehaviours() const {
    return offered(GetTypesInNamespace("Korvel.Behaviours.Trigger"),
                   {"Extended", "Gyro", "Playground", "Touch", "Cardboard", "ARBrush", "Shadow", "Light"});
}

// A fixed list that does not come from the registry or pass through offered, so it is the same in
// all environments.
std::vector<std::string> TypeList::GetAvailableTriggerTypes() const {
    korvel::Log::Info("get Trigger types");
    // The trigger classes of the backend's model (KorvelLibrary.Models.TriggerTypes).
    std::vector<std::string> triggers{"CloudImage", "CloudMark", "Addressable", "CloudFrustum", "WebARImage"};
    korvel::Log::Info("list length is {}", triggers.size());
    return triggers;
}

std::vector<const korvel::TypeEntry*>
TypeList::offered(std::vector<const korvel::TypeEntry*> entries,
                  const std::vector<std::string_view>& hiddenParts) const {
    if (Config::ManagerEnvironment == ReducedEnvironment) {
        // The list was taken by value, so erasing here changes only this copy and not the
        // registry. Matching uses the class name alone, so a word in the namespace hides nothing.
        std::erase_if(entries, [&](const korvel::TypeEntry* entry) {
            return ContainsAny(ClassName(*entry), hiddenParts);
        });
    }
    return entries;
}

std::string TypeList::ClassName(const korvel::TypeEntry& entry) {
    const std::size_t dot = entry.name.rfind('.');
    return dot == std::string::npos ? entry.name : entry.name.substr(dot + 1);
}

std::string TypeList::DisplayName(const korvel::TypeEntry& entry) {
    static const std::map<std::string, std::string, std::less<>> names = {
        {"CameraFacing", "Camera Facing"},   {"Mission", "Mission"},
        {"MissionEvent", "Mission Event"},   {"OnClick", "Button"},
        {"SetVisibility", "Set Visibility"},
    };
    const std::string className = ClassName(entry);
    // Types without an entry in the table are shown under their class name, so a new type needs no
    // entry to be listed.
    const auto found = names.find(className);
    return found == names.end() ? className : found->second;
}

std::string TypeList::Reference() const {
    std::string text;
    // Appends one section to text, so the order of the calls below is the order of the document.
    const auto family = [&](std::string_view title, std::string_view recordName,
                            const std::vector<const korvel::TypeEntry*>& entries) {
        text += fmt::format("## {}\n\n{} names one of these:\n", title, recordName);
        for (const korvel::TypeEntry* entry : entries) {
            const std::string className = ClassName(*entry);
            const std::string shown = DisplayName(*entry);
            // The display name is added only where it differs: OnClick gets the heading OnClick
            // ("Button"), while Mission stands alone.
            text +=
                fmt::format("\n### {}{}\n\n", className, shown == className ? "" : " (\"" + shown + "\")");
            std::vector<const korvel::Property*> arguments;
            for (const auto& property : entry->properties.All()) {
                // Properties not marked as arguments are left out of the reference.
                if (property->IsArgument()) {
                    arguments.push_back(property.get());
                }
            }
            if (arguments.empty()) {
                text += "No arguments.\n";
                // Skips the table, which would otherwise have a header and no rows.
                continue;
            }
            text += "| argument | type | range | editor |\n|---|---|---|---|\n";
            for (const korvel::Property* argument : arguments) {
                text += fmt::format("| `{}` | {} | {} | {} |\n", argument->Name(), TypeText(*argument),
                                    RangeText(argument->Hints()), argument->Hints().hint);
            }
        }
        text += "\n";
    };
    family("Content behaviours", "A content's `Behaviors` record", GetAvailableBehaviours());
    family("Trigger behaviours", "A trigger's `Behaviors` record", GetAvailableTriggerBehaviours());
    family("Restrictions", "A content's `Restrictions` record", GetAvailableRestrictions());
    text += "## Trigger types\n\n";
    for (const std::string& trigger : GetAvailableTriggerTypes()) {
        text += fmt::format("- {}\n", trigger);
    }
    return text;
}

} // namespace Korvel::Utils
