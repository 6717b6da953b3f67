/*
 * Turns the text of one shader argument into a material property. The first character after
 * trimming decides between colour and number, and the text is parsed accordingly. The reason is
 * filled in just when the result is false.
 */
#include "views/shaders/ShaderArguments.h"

#include "base/Maths.h"
#include "base/Text.h"
#include "engine/render/resources/Material.h"

#include <cstdint>

namespace Korvel::Utils {

using namespace korvel;

namespace {

/// An HTML colour: #RGB, #RGBA, #RRGGBB or #RRGGBBAA.
std::optional<Color> HtmlColor(std::string_view text) {
    if (text.empty() || text.front() != '#') {
        return std::nullopt;
    }
    text.remove_prefix(1);
    // Three or four digits mean one per channel, six or eight mean two. Any other length is
    // refused before a digit is read.
    const bool shortForm = text.size() == 3 || text.size() == 4;
    if (!shortForm && text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    const std::size_t digits = shortForm ? 1 : 2;
    // Alpha starts at 255, so a colour without alpha digits is opaque: "#F00" fills three channels
    // and leaves the fourth.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size() / digits; ++i) {
        unsigned value = 0;
        for (std::size_t k = 0; k < digits; ++k) {
            const char c = text[i * digits + k];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                return std::nullopt;
            }
            value = value * 16 + static_cast<unsigned>(digit);
        }
        // Times 17 doubles a digit: 8 becomes 136, which is 88 in hex, and F becomes 255.
        channels[i] = static_cast<std::uint8_t>(shortForm ? value * 17 : value);
    }
    return ToColor(Color32{channels[0], channels[1], channels[2], channels[3]});
}

} // namespace

bool ApplyShaderArgument(Material& material, const std::string& property,
                         const std::optional<std::string>& argument, std::string& reason) {
    // The trimmed view points into this string, which therefore has to stay alive until the end.
    const std::string raw = argument.value_or("");
    const std::string_view value = Text::Trim(raw);
    if (value.empty()) {
        reason = "no value";
        return false;
    }
    if (value.front() == '#') {
        // A colour that does not read is set as clear black, as the back office expects.
        material.SetColor(property, HtmlColor(value).value_or(Color::Clear()));
        return true;
    }
    const auto number = Text::ParseFloat(value);
    if (!number) {
        reason = "\"" + std::string(value) + "\" is not a number";
        return false;
    }
    material.SetFloat(property, *number);
    return true;
}

} // namespace Korvel::Utils
