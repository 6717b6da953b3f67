#pragma once

#include "base/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvel::Behaviours {

/// Reads an argument that holds a JSON array of names, such as ["Ball", "Goal"]. The JSON value
/// null is an empty list; anything else that is not an array of strings is an error.
korvel::Result<std::vector<std::string>> ParseNameList(std::string_view text);

} // namespace Korvel::Behaviours
