#pragma once

#include "base/Lifeline.h"
#include "base/Result.h"
#include "engine/scene/Task.h"
#include "platform/Image.h"

#include <string>

namespace korvel {

/// Fetches the picture at `url` and decodes it into `picture`, or into why there is none: no
/// answer, an HTTP error, or a body that is no picture. Decoding takes tens of milliseconds, so
/// the asset system's workers do it when it runs (while `owner` lives); else it is done here.
/// Await it from the task that owns `picture`.
Task DownloadPicture(const Mortal* owner, std::string url, Result<Image>& picture);

} // namespace korvel
