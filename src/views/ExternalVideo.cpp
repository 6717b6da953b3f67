/*
 * Fills the address and loop fields that the flat video works from; a record of another kind
 * leaves them all unchanged.
 */
#include "views/ExternalVideo.h"

#include "client/models/ContentTypes.h"

namespace Korvel {

namespace Models = KorvelLibrary::Models;

void ExternalVideo::SetProperties() {
    const auto* content = dynamic_cast<const Models::ContentTypes::ExternalVideo*>(Content.get());
    if (!content) {
        return;
    }
    VideoUrl = content->VideoUrl.value_or("");
    loop = content->Loop;
    loopStart = 0;
    loopEnd = 0;
}

} // namespace Korvel
