#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvel {
class TypeRegistry;
struct TypeEntry;
} // namespace korvel

namespace Korvel::Utils {

/// The types a campaign author may use, by family, for the back-office editor: the registered
/// types of a family, with their arguments and editing hints taken from the same property tables
/// that read the backend's records.
class TypeList {
public:
    explicit TypeList(const korvel::TypeRegistry& types);

    /// The registered types whose namespace is exactly `nameSpace`, in registration order.
    std::vector<const korvel::TypeEntry*> GetTypesInNamespace(std::string_view nameSpace) const;
    /// Content behaviours ("Korvel.Behaviours").
    std::vector<const korvel::TypeEntry*> GetAvailableBehaviours() const;
    /// "Korvel.Restrictions".
    std::vector<const korvel::TypeEntry*> GetAvailableRestrictions() const;
    /// "Korvel.Behaviours.Trigger".
    std::vector<const korvel::TypeEntry*> GetAvailableTriggerBehaviours() const;
    /// The trigger classes of the backend's model.
    std::vector<std::string> GetAvailableTriggerTypes() const;

    /// The name the editor shows for a type: its own display name, else its class name.
    static std::string DisplayName(const korvel::TypeEntry& entry);
    /// The class name: the registered name after its namespace.
    static std::string ClassName(const korvel::TypeEntry& entry);

    /// The authors' reference: every family with each type and its arguments, as Markdown.
    std::string Reference() const;

private:
    /// Drops what the back-office environment does not offer.
    std::vector<const korvel::TypeEntry*> offered(std::vector<const korvel::TypeEntry*> entries,
                                                  const std::vector<std::string_view>& hiddenParts) const;

    const korvel::TypeRegistry& types;
};

} // namespace Korvel::Utils
