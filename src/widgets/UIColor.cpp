/*
 * Maps a colour type to one of the configured theme colours and writes it into the object's image
 * or label. This happens at the start; a later change of Type shows only after another call of
 * UpdateColor.
 */
#include "widgets/UIColor.h"

#include "client/Config.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/UiImage.h"

namespace Korvel {

void UIColor::Describe(korvel::Properties<UIColor>& properties) {
    properties.Field("Type", &UIColor::Type);
}

korvel::Color UIColor::ColorOf(ColorType type) {
    switch (type) {
    case ColorType::Highlight:
        return Config::UIAppHighlight;
    case ColorType::Black:
        return Config::UIAppBlack;
    case ColorType::White:
        return Config::UIAppWhite;
    case ColorType::OffWhite:
        return Config::UIAppOffWhite;
    case ColorType::OffBlack:
        return Config::UIAppOffBlack;
    }
    // Reached by a value that matches no case, such as 7 cast to the enum.
    return Config::UIAppWhite;
}

void UIColor::UpdateColor() {
    if (auto* image = GetComponent<korvel::UiImage>()) {
        image->Color = ColorOf(Type);
    } else if (auto* label = GetComponent<korvel::Label>()) {
        label->Color = ColorOf(Type);
    }
}

} // namespace Korvel
