#include "views/ViewTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "views/OfflinePackage.h"
#include "views/SimpleImage.h"
#include "views/SimpleTextureLoader.h"
#include "views/TextBox.h"
#include "views/models/AssetModel.h"

namespace Korvel {

void RegisterViewTypes(korvel::TypeRegistry& types) {
    types.Register<SimpleImage>("Korvel.Views.SimpleImage");
    types.Register<TextBox>("Korvel.Views.TextBox");
    types.Register<AssetModel>("Korvel.Views.AssetModel");
    types.Register<OfflinePackage>("Korvel.Views.OfflinePackage");
    types.Register<SimpleTextureLoader>("Korvel.Comm.SimpleTextureLoader");
}

} // namespace Korvel
