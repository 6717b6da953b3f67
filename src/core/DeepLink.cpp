#include "core/DeepLink.h"

#include "base/Text.h"
#include "contracts/records/KorvelTriggerType.h"

namespace Korvel {

DeepLink DeepLink::Parse(std::string_view url) {
    DeepLink link;
    if (url.size() <= Scheme.size() ||
        !korvel::Text::EqualsIgnoreCase(url.substr(0, Scheme.size()), Scheme)) {
        return link;
    }
    const std::string_view rest = url.substr(Scheme.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) {
        return link;
    }
    const std::string_view first = rest.substr(0, slash);
    const std::string_view second = rest.substr(slash + 1);
    // Exactly two parts: a trailing "/" makes a third, empty one.
    if (first.empty() || second.empty() || second.find('/') != std::string_view::npos) {
        return link;
    }
    for (const auto& [name, value] : DescribeEnum(KorvelTriggerType{}).Entries()) {
        if (korvel::Text::EqualsIgnoreCase(first, name)) {
            // The load looks the trigger class up by this name, so it takes the class's spelling.
            link.kind = Kind::Trigger;
            link.triggerType = name;
            link.id = std::string(second);
            return link;
        }
    }
    if (first == "presentation") {
        link.kind = Kind::Presentation;
        link.id = std::string(second);
    }
    return link;
}

} // namespace Korvel
