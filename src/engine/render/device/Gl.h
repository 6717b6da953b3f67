#pragma once

// OpenGL ES 3 for the renderer's own sources; never included from a public header.

#include <GLES3/gl3.h>

namespace korvel::gl {

/// Logs (once per place) any GL error raised since the last check; `where` names the caller.
void CheckErrors(const char* where);

} // namespace korvel::gl
