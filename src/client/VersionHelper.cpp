/*
 * Turns a checked version text into one number, so that two versions can be compared as integers.
 */
#include "client/VersionHelper.h"

#include "base/Text.h"
#include "client/validation/Ensure.h"

#include <limits>

namespace KorvelLibrary::Helpers::VersionHelper {

korvel::Result<int> GetIntegerVersion(const Models::String& stringVersion) {
    if (korvel::Status valid = Ensure::ArgumentIsAVersionString(stringVersion, "stringVersion"); !valid) {
        return korvel::Failure{valid.Error()};
    }
    std::string joined;
    for (const std::string& part : korvel::Text::Split(*stringVersion, '.')) {
        // Pads each group to three digits: "4.10.0" joins as "004010000", which parses to 4010000.
        // Unpadded, "4.10.0" and "4.1.00" would give the same number.
        joined += std::string(part.size() < 3 ? 3 - part.size() : 0, '0') + part;
    }
    const auto value = korvel::Text::ParseInteger(joined);
    if (!value || *value > std::numeric_limits<int>::max()) {
        return 0;
    }
    return static_cast<int>(*value);
}

} // namespace KorvelLibrary::Helpers::VersionHelper
