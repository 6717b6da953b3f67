#pragma once

#include "base/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace korvel {

using Json = nlohmann::json;

/// Parses `text`; a failure names `source` (a file name or address) and the position.
Result<Json> ParseJson(std::string_view text, std::string_view source);

/// The member called `key`: matched exactly first, then ignoring ASCII letter case. Null when
/// `object` is not an object or has no such member.
const Json* FindMember(const Json& object, std::string_view key);

/// Compact UTF-8 JSON text.
std::string DumpJson(const Json& value, int indent = -1);

} // namespace korvel
