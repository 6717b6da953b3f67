#include "client/http/Method.h"

namespace KorvelLibrary::Http {

std::string VerbOf(Method method) {
    switch (method) {
    case Method::Put:
        return "PUT";
    case Method::Delete:
        return "DELETE";
    case Method::Post:
        return "POST";
    default:
        return "GET";
    }
}

} // namespace KorvelLibrary::Http
