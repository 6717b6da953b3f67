/*
 * Ties a piece of content to the scene's toolbox handler, which is created on demand, and adds the
 * component that makes the content selectable. Both are looked for before they are made, so a
 * second call adds nothing.
 */
#include "core/toolbox/ContentToolbox.h"

#include "contracts/MenuLayers.h"
#include "core/toolbox/ContentToolboxHandler.h"
#include "core/touch/TouchController.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Korvel::Utils {

void ContentToolbox::Describe(korvel::Properties<ContentToolbox>& properties) {
    properties.Argument("MoveButton", &ContentToolbox::MoveButton);
    properties.Argument("RotateButton", &ContentToolbox::RotateButton);
    properties.Argument("ScaleButton", &ContentToolbox::ScaleButton);
    properties.Argument("DeleteButton", &ContentToolbox::DeleteButton);
}

void ContentToolbox::Init() {
    ContentToolboxHandler* handler = GetScene().FindObjectOfType<ContentToolboxHandler>(true);
    if (!handler) {
        korvel::GameObject* object = GetScene().CreateObject("ContentToolboxHandler");
        auto* rect = object->AddComponent<korvel::RectTransform>();
        if (auto* menu = GetScene().FindObjectOfType<IMenuLayers>(true)) {
            rect->transform().SetParent(&menu->MenuTransform(), false);
            rect->transform().SetSiblingIndex(0);
        }
        // Stretched over the whole menu, drawn first.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetAnchoredPosition({0, 0});
        // With the anchors in opposite corners, zero offsets make the rect as large as its parent:
        // in a menu of 1080 by 1920 it is 1080 by 1920.
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        rect->transform().SetLocalScale({1, 1, 1});
        // Added once the object is under the menu, since the handler's OnStart takes its canvas
        // from the root of its hierarchy.
        handler = object->AddComponent<ContentToolboxHandler>();
    }
    Handler = handler;
    if (!gameObject().GetComponent<Touch::SelectableContentObject>()) {
        gameObject().AddComponent<Touch::SelectableContentObject>();
    }
}

} // namespace Korvel::Utils
