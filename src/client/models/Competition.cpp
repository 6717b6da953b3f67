/*
 * Copies a competition shallowly: a prize added through the copy's list also appears in the
 * original's.
 */
#include "client/models/Competition.h"

namespace KorvelLibrary::Models {

Ref<Competition> Competition::Clone() const {
    return std::make_shared<Competition>(*this);
}

} // namespace KorvelLibrary::Models
