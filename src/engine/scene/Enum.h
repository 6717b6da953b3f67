#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

/// Names and values of an enum, read from its declaration text.
class EnumInfo {
public:
    /// `declaration` is the enumerator list as written: "None, Drag = 1, Swipe".
    explicit EnumInfo(std::string_view declaration);
    /// By exact name (blanks around it ignored), by a number written as text, or as several of
    /// these separated by commas, combined as flags.
    std::optional<int> Parse(std::string_view text) const;
    /// The name of a value; the number as text when it has none.
    std::string Name(int value) const;
    const std::vector<std::pair<std::string, int>>& Entries() const { return entries; }

private:
    std::vector<std::pair<std::string, int>> entries;
};

} // namespace korvel

/// Declares `enum class Name : int { ... }` at namespace scope with its names known to property
/// tables: KORVEL_ENUM(PositionMode, None = 0, Drag = 1).
#define KORVEL_ENUM(Name, ...)                                                                               \
    enum class Name : int { __VA_ARGS__ };                                                                   \
    inline const ::korvel::EnumInfo& DescribeEnum(Name) {                                                    \
        static const ::korvel::EnumInfo info(#__VA_ARGS__);                                                  \
        return info;                                                                                         \
    }

/// The same inside a class.
#define KORVEL_MEMBER_ENUM(Name, ...)                                                                        \
    enum class Name : int { __VA_ARGS__ };                                                                   \
    friend const ::korvel::EnumInfo& DescribeEnum(Name) {                                                    \
        static const ::korvel::EnumInfo info(#__VA_ARGS__);                                                  \
        return info;                                                                                         \
    }
