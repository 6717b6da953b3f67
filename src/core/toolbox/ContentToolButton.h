#pragma once

#include "engine/gui/events/EventHandlers.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "widgets/UIButton.h"

namespace Korvel {
class UIColor;
}

namespace Korvel::Utils {

/// A tool of the content toolbox: its icon (the first child's colour) lights up while pressed, and
/// the delete tool's tap broadcasts DeleteContent with its type.
class ContentToolButton final : public UIButton,
                                public korvel::IPointerDownHandler,
                                public korvel::IPointerUpHandler,
                                public korvel::IPointerClickHandler {
public:
    KORVEL_MEMBER_ENUM(ContentToolButtonType, Delete = 0)

    static void Describe(korvel::Properties<ContentToolButton>& properties);

    ContentToolButtonType ButtonType = ContentToolButtonType::Delete;

    void OnPointerDown(korvel::PointerEventData& eventData) override;
    void OnPointerUp(korvel::PointerEventData& eventData) override;
    void OnPointerClick(korvel::PointerEventData& eventData) override;

protected:
    void OnStart() override;

private:
    void paintIcon(int colorType);

    korvel::Handle<UIColor> iconColor;
};

} // namespace Korvel::Utils
