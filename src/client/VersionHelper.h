#pragma once

#include "base/Result.h"
#include "client/models/Nullable.h"

namespace KorvelLibrary::Helpers::VersionHelper {

/// A version of one to three dot-separated groups of digits as one number: each group written
/// with at least three digits, then joined ("5.0.0" gives 5000000, "4.10.0" gives 4010000). A
/// number beyond 32 bits gives 0. Fails with "Must be a valid X.Y.Z version string".
korvel::Result<int> GetIntegerVersion(const Models::String& stringVersion);

} // namespace KorvelLibrary::Helpers::VersionHelper
