#pragma once

#include <string>

namespace KorvelLibrary::Http {

enum class Method { Get = 0, Put = 1, Post = 2, Delete = 3 };

/// "PUT", "DELETE", "POST", and "GET" for Get and any other value.
std::string VerbOf(Method method);

} // namespace KorvelLibrary::Http
