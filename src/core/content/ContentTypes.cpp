/*
 * Registers the content controller and the content parent with the type registry, each under its
 * namespace-qualified name.
 */
#include "core/content/ContentTypes.h"

#include "core/content/ContentController.h"
#include "core/content/ContentParent.h"
#include "engine/scene/TypeRegistry.h"

namespace Korvel {

void RegisterContentTypes(korvel::TypeRegistry& types) {
    types.Register<ContentController>("Korvel.ContentController");
    types.Register<ContentParent>("Korvel.ContentParent");
}

} // namespace Korvel
