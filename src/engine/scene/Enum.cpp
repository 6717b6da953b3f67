/*
 * Turns the text of an enum declaration into name and value pairs and translates between the two.
 * The constructor fills the entries in declaration order; Parse and Name only search them, so Name
 * gives the earliest name when two share a value.
 */
#include "engine/scene/Enum.h"

#include "base/Text.h"

namespace korvel {

EnumInfo::EnumInfo(std::string_view declaration) {
    int next = 0;
    for (const std::string& part : Text::Split(declaration, ',', true)) {
        const std::string_view item = Text::Trim(part);
        // A blank item, as after a trailing comma, must not use up a number.
        if (item.empty()) {
            continue;
        }
        const std::size_t equals = item.find('=');
        std::string name(Text::Trim(item.substr(0, equals)));
        if (equals != std::string_view::npos) {
            // The counter goes on from an explicit value: "None, Drag=4, Swipe" gives 0, 4 and 5.
            next = Text::ParseInt(item.substr(equals + 1)).value_or(next);
        }
        entries.emplace_back(std::move(name), next++);
    }
}

std::optional<int> EnumInfo::Parse(std::string_view text) const {
    if (text.find(',') != std::string_view::npos) {
        // Flags: "Read, Write" is the two values combined.
        int combined = 0;
        for (const std::string& part : Text::Split(text, ',', false)) {
            // The parts hold no comma, so the recursion goes one level deep; with Read = 1 and
            // Write = 2 the result is 1 | 2 = 3.
            const auto value = Parse(part);
            if (!value) {
                return std::nullopt;
            }
            combined |= *value;
        }
        return combined;
    }
    const std::string_view trimmed = Text::Trim(text);
    for (const auto& [name, value] : entries) {
        if (name == trimmed) {
            return value;
        }
    }
    if (const auto number = Text::ParseInt(trimmed)) {
        return *number;
    }
    return std::nullopt;
}

std::string EnumInfo::Name(int value) const {
    for (const auto& [name, entryValue] : entries) {
        if (entryValue == value) {
            return name;
        }
    }
    return std::to_string(value);
}

} // namespace korvel
