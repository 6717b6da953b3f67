/*
 * Gives each content kind its Clone: a member-wise copy of the concrete class, after which
 * DeepenCopy replaces the nested records that the copy still shares with its source.
 */
#include "client/models/Content.h"

#include "client/models/ContentTypes.h"

namespace KorvelLibrary::Models {

// Runs on the copy, whose pointers still lead to the source's records; reassigning them leaves the
// source untouched.
void Content::DeepenCopy() {
    Shaders = CloneEach(Shaders);
    Behaviors = CloneEach(Behaviors);
    if (Transform) {
        Transform = Transform->Clone();
    }
}

namespace ContentTypes {
// Naming the concrete Kind in make_shared keeps its own fields, which a copy made through the
// abstract base could not do.
#define KORVEL_CONTENT_CLONE(Kind)                                                                           \
    Ref<Content> Kind::Clone() const {                                                                       \
        auto copy = std::make_shared<Kind>(*this);                                                           \
        copy->DeepenCopy();                                                                                  \
        return copy;                                                                                         \
    }
KORVEL_CONTENT_CLONE(SimpleImage)
KORVEL_CONTENT_CLONE(SimpleVideo)
KORVEL_CONTENT_CLONE(AssetModel)
KORVEL_CONTENT_CLONE(AssetBundle)
KORVEL_CONTENT_CLONE(PanoramaImage)
KORVEL_CONTENT_CLONE(PanoramaVideo)
KORVEL_CONTENT_CLONE(OfflinePackage)
KORVEL_CONTENT_CLONE(Audio)
KORVEL_CONTENT_CLONE(TextBox)
KORVEL_CONTENT_CLONE(ExternalVideo)
#undef KORVEL_CONTENT_CLONE

} // namespace ContentTypes
} // namespace KorvelLibrary::Models
