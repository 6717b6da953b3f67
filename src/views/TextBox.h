#pragma once

#include "base/Maths.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "views/AbstractView.h"

#include <string>

namespace korvel {
class Canvas;
class Label;
} // namespace korvel

namespace Korvel {

/// A block of text lying flat on the target, on a world-space canvas under the view's object:
/// 400 canvas units make one unit of the object, the text's top towards the target's top edge
/// (+Z). The text is the content's, or the body of `TextUrl` when it names one and answers.
class TextBox final : public AbstractView {
public:
    /// The text rectangle in canvas units.
    int Width = 0;
    int Height = 0;
    /// Kept as sent; the text is always drawn in the app's own font.
    std::string FontFace;
    std::string TextUrl;
    int FontSize = 0;
    /// White when the content gives no colour.
    korvel::Color FontColor = korvel::Color::White();
    std::string Text;

    void SetProperties() override;
    void LoadContent() override;
    void SetEditMode(bool isOn) override;

private:
    korvel::Task FetchText();
    void CreateDisplayMesh();
    korvel::Task UpdateLooks();

    korvel::Handle<korvel::GameObject> canvasContainer;
    korvel::Handle<korvel::Canvas> c;
    korvel::Handle<korvel::GameObject> tBoxContainer;
    korvel::Handle<korvel::Label> textObj;
};

} // namespace Korvel
