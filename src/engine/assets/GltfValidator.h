#pragma once

// Checks of a glTF document before the parser sees it: the parser trusts offsets, lengths and
// indices, follows node cycles and reads any address it is given. Internal to the importer.

#include "base/Json.h"
#include "base/Result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::gltf {

/// A relative file address from a document, percent-decoded; refused when it is absolute, has a
/// scheme, a "\\" or a "." or ".." part, so that it can only name a file beside or below the model.
Result<std::string> CheckRelativeUri(std::string_view uri);
/// Whether `uri` is a data: address.
bool IsDataUri(std::string_view uri);
/// The bytes of a base64 data: address.
Result<std::string> DecodeDataUri(std::string_view uri);

/// Every index in range, every view and accessor inside its buffer, the node graph a forest,
/// and the sizes within limits. `bufferSizes` holds each buffer's actual size in bytes.
Status Validate(const Json& document, const std::vector<std::uint64_t>& bufferSizes);

} // namespace korvel::gltf
