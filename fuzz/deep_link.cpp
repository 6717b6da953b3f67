// Links that other apps and web pages open Korvel with.
#include "FuzzInput.h"

#include "core/DeepLink.h"
#include "platform/Uri.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = korvel::fuzz::Text(data, size);
    const Korvel::DeepLink link = Korvel::DeepLink::Parse(text);
    if (link.kind != Korvel::DeepLink::Kind::None && link.id.empty()) {
        korvel::fuzz::Fail("a link that asks for something names no identifier");
    }
    if (link.id.find('/') != std::string::npos) {
        korvel::fuzz::Fail("an identifier holds a path separator: " + link.id);
    }
    (void)korvel::Uri::ParseAbsolute(text);
    (void)korvel::Uri::IsWellFormed(text, true);
    (void)korvel::Uri::Unescape(text, true);
    return 0;
}
