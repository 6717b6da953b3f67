#pragma once

#include <string>
#include <string_view>

namespace Korvel {

/// What a deep link asks for: korvel://{TriggerType}/{ID} loads a trigger (the type word in any
/// letter case), korvel://presentation/{ID} opens a campaign's page. Anything else asks nothing.
struct DeepLink {
    enum class Kind { None, Trigger, Presentation };
    Kind kind = Kind::None;
    /// For a trigger: the trigger class's name as the app spells it ("CloudImage").
    std::string triggerType;
    /// The trigger's or the campaign's identifier.
    std::string id;

    /// The scheme and its separator, which the link must start with (in any letter case).
    static constexpr std::string_view Scheme = "korvel://";

    /// Reads a link: after the scheme exactly two non-empty parts separated by "/". "presentation"
    /// must be written so; a trigger type may be written in any case.
    static DeepLink Parse(std::string_view url);
};

} // namespace Korvel
