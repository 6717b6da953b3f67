#include "ui/UiTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "ui/helpers/Tip.h"
#include "ui/menu/MenuController.h"
#include "ui/onboarding/OnBoarding.h"
#include "ui/onboarding/PermissionController.h"
#include "ui/onboarding/PermissionPopup.h"
#include "ui/scanning/PlaygroundUI.h"
#include "ui/scanning/ScanningAnimation.h"
#include "ui/scanning/ScanningBottomArea.h"
#include "ui/scanning/ScanningUIView.h"

namespace Korvel {

void RegisterUiTypes(korvel::TypeRegistry& types) {
    types.Register<MenuController>("Korvel.MenuController");
    types.Register<ScanningUIView>("Korvel.ScanningUIView");
    types.Register<ScanningAnimation>("Korvel.ScanningAnimation");
    types.Register<PlaygroundUI>("Korvel.PlaygroundUI");
    types.Register<ScanningBottomArea>("Korvel.ScanningBottomArea");
    types.Register<OnBoarding>("Korvel.OnBoarding");
    types.Register<PermissionController>("Korvel.PermissionController");
    types.Register<PermissionPopup>("Korvel.PermissionPopup");
    types.Register<Tip>("Korvel.Tip");
}

} // namespace Korvel
