#pragma once

#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Properties.h"

namespace Korvel {

/// Paints the image, else the text, of its object in one of the app's theme colours.
class UIColor final : public korvel::Component {
public:
    KORVEL_MEMBER_ENUM(ColorType, Highlight = 0, Black = 1, White = 2, OffWhite = 3, OffBlack = 4)

    static void Describe(korvel::Properties<UIColor>& properties);
    /// The theme colour of `type`; white for any value outside the table.
    static korvel::Color ColorOf(ColorType type);

    ColorType Type = ColorType::Highlight;

    /// Paints the colour of `Type` on the object's image when it has one, else on its text.
    void UpdateColor();

protected:
    void OnStart() override { UpdateColor(); }
};

} // namespace Korvel
