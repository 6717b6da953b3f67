#pragma once

#include "base/Result.h"
#include "contracts/AbstractKorvelBehaviour.h"

#include <string>
#include <string_view>

namespace Korvel::Behaviours {

/// Opens a web address in the device's browser, or with `GETOnly` only calls it in the
/// background and logs the answer.
class OpenURL final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<OpenURL>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("URL", &OpenURL::URL);
        properties.Argument("GETOnly", &OpenURL::GETOnly);
    }

    OpenURL() { InitInStart = false; }

    void Init() override;

    std::string URL;
    bool GETOnly = false;

    /// The address as opened: trimmed, "http://" in front when it names no scheme, and the part
    /// after the scheme escaped (every character neither unreserved nor reserved in URIs
    /// percent-encoded as UTF-8, the percent sign too). Fails on text that is not UTF-8.
    static korvel::Result<std::string> FormatAddress(std::string_view url);
};

} // namespace Korvel::Behaviours
