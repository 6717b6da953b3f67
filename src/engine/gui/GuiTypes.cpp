/*
 * Fills the given type registry with the UI component classes, one call per class, under a string
 * equal to the class name. Permission for scene packages is chained onto the individual entry, so
 * a new component needs both its own line and its own decision about AllowInPackages. The function
 * has no branches and keeps no state. Its last step leaves the passed registry and goes to the
 * static side of Resources, so calling it affects more than its argument.
 */
#include "engine/gui/GuiTypes.h"

#include "engine/gui/controls/Button.h"
#include "engine/gui/controls/InputField.h"
#include "engine/gui/controls/ScrollRect.h"
#include "engine/gui/controls/Slider.h"
#include "engine/gui/controls/Toggle.h"
#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/CanvasGroup.h"
#include "engine/gui/core/CanvasScaler.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/events/EventSystem.h"
#include "engine/gui/events/Raycasters.h"
#include "engine/gui/graphics/Effects.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/Mask.h"
#include "engine/gui/graphics/RawImage.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/gui/layout/Fitters.h"
#include "engine/gui/layout/LayoutElement.h"
#include "engine/gui/layout/LayoutGroup.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistry.h"

namespace korvel {

void RegisterGuiTypes(TypeRegistry& types) {
    types.Register<RectTransform>("RectTransform").AllowInPackages();
    types.Register<Canvas>("Canvas").AllowInPackages();
    types.Register<CanvasScaler>("CanvasScaler").AllowInPackages();
    types.Register<CanvasGroup>("CanvasGroup").AllowInPackages();

    // Unlike the entries around it, Graphic is registered without AllowInPackages.
    types.Register<Graphic>("Graphic");
    types.Register<UiImage>("UiImage").AllowInPackages();
    types.Register<RawImage>("RawImage").AllowInPackages();
    types.Register<Label>("Label").AllowInPackages();
    types.Register<Mask>("Mask").AllowInPackages();
    types.Register<RectMask2D>("RectMask2D").AllowInPackages();
    types.Register<Shadow>("Shadow").AllowInPackages();
    types.Register<Outline>("Outline").AllowInPackages();

    // Selectable has an entry of its own although controls such as Button and InputField derive
    // from it and include its properties in their Describe.
    types.Register<Selectable>("Selectable").AllowInPackages();
    types.Register<Button>("Button").AllowInPackages();
    types.Register<Toggle>("Toggle").AllowInPackages();
    types.Register<ToggleGroup>("ToggleGroup").AllowInPackages();
    types.Register<Slider>("Slider").AllowInPackages();
    types.Register<InputField>("InputField").AllowInPackages();
    types.Register<ScrollRect>("ScrollRect").AllowInPackages();

    types.Register<LayoutElement>("LayoutElement").AllowInPackages();
    types.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup").AllowInPackages();
    types.Register<VerticalLayoutGroup>("VerticalLayoutGroup").AllowInPackages();
    types.Register<GridLayoutGroup>("GridLayoutGroup").AllowInPackages();
    types.Register<ContentSizeFitter>("ContentSizeFitter").AllowInPackages();
    types.Register<AspectRatioFitter>("AspectRatioFitter").AllowInPackages();

    types.Register<EventSystem>("EventSystem").AllowInPackages();
    types.Register<GraphicRaycaster>("GraphicRaycaster").AllowInPackages();

    // Sprite is loaded as a resource and not registered as a component: the loader is keyed by the
    // C++ type, not by a name string.
    Resources::RegisterLoader(typeid(Sprite), Sprite::Load);
}

} // namespace korvel
