/*
 * Changes the icon's colour type on press and release, and turns a tap on a delete tool into a
 * click of the base button. OnStart finds the icon; without a first child that carries a UIColor,
 * painting does nothing.
 */
#include "core/toolbox/ContentToolButton.h"

#include "engine/scene/GameObject.h"
#include "widgets/UIColor.h"

namespace Korvel::Utils {

void ContentToolButton::Describe(korvel::Properties<ContentToolButton>& properties) {
    properties.Field("ButtonType", &ContentToolButton::ButtonType);
}

void ContentToolButton::OnStart() {
    if (transform().ChildCount() > 0) {
        iconColor = transform().GetChild(0)->gameObject().GetComponent<UIColor>();
    }
    UIButton::OnStart();
}

void ContentToolButton::paintIcon(int colorType) {
    if (UIColor* color = iconColor.Get()) {
        color->Type = static_cast<UIColor::ColorType>(colorType);
        color->UpdateColor();
    }
}

void ContentToolButton::OnPointerDown(korvel::PointerEventData&) {
    paintIcon(static_cast<int>(UIColor::ColorType::Highlight));
}

void ContentToolButton::OnPointerUp(korvel::PointerEventData&) {
    paintIcon(static_cast<int>(UIColor::ColorType::White));
}

void ContentToolButton::OnPointerClick(korvel::PointerEventData&) {
    if (ButtonType == ContentToolButtonType::Delete) {
        // Set before the click goes out, because listeners tell buttons apart by their Action, as
        // the playground's placement does for Dashboard.
        Action = ActionType::DeleteContent;
        InvokeClick({ButtonType});
    }
}

} // namespace Korvel::Utils
