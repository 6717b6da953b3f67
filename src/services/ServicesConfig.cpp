#include "services/ServicesConfig.h"

#include "base/Statics.h"

namespace Korvel {

ServicesConfig& Services() {
    return korvel::Static<ServicesConfig>();
}

} // namespace Korvel
