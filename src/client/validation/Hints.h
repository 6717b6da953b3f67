#pragma once

#include <optional>
#include <string_view>
#include <vector>

/// Limits and marks of the campaign records' members, for editors. Nothing enforces them: JSON
/// reading and every operation accept values outside them.
namespace KorvelLibrary::Validation::HintAttributes {

struct Hints {
    std::optional<bool> CanBeNull;
    /// Default of a date member, as an offset in days from today.
    std::optional<int> DefaultDateOffsetInDays;
    std::optional<bool> IsHidden;
    std::optional<bool> IsReadOnly;
    std::optional<bool> IsUrl;
    /// Character limits, in UTF-16 units.
    std::optional<int> MinimumLength;
    std::optional<int> MaximumLength;
    std::optional<int> MinimumIntValue;
    std::optional<int> MaximumIntValue;
    std::optional<float> MinimumFloatValue;
    std::optional<float> MaximumFloatValue;

    bool Any() const {
        return CanBeNull || DefaultDateOffsetInDays || IsHidden || IsReadOnly || IsUrl || MinimumLength ||
               MaximumLength || MinimumIntValue || MaximumIntValue || MinimumFloatValue || MaximumFloatValue;
    }
};

struct MemberHints {
    std::string_view Member;
    HintAttributes::Hints Hints;
};

/// The hinted members of record type R (inherited members included), from the record's member
/// table. Defined for every record of the campaign model.
template <class R>
const std::vector<MemberHints>& HintsOf();

/// The hints of one member of R; empty hints for a member without any.
template <class R>
Hints HintsOf(std::string_view member) {
    for (const MemberHints& entry : HintsOf<R>()) {
        if (entry.Member == member) {
            return entry.Hints;
        }
    }
    return {};
}

} // namespace KorvelLibrary::Validation::HintAttributes
