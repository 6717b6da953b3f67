#pragma once

#include "base/Event.h"
#include "engine/gui/controls/Selectable.h"
#include "engine/scene/Inspection.h"

#include <string>

namespace korvel {

class Graphic;
class Label;

KORVEL_ENUM(InputContentType, Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3,
            Alphanumeric = 4, Name = 5, EmailAddress = 6, Password = 7, Pin = 8)
KORVEL_ENUM(InputLineType, SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2)

/// A text entry: a click focuses it (the host then sends typed text instead of keys), typing edits
/// at a blinking caret, the arrow keys move it, return submits a single line (and ends editing),
/// and a click elsewhere ends editing. `TextComponent` shows the text (dots for passwords and pins),
/// `Placeholder` shows while the text is empty. The content type limits what may be typed.
class InputField final : public Selectable,
                         public IPointerClickHandler,
                         public ISubmitHandler,
                         public ShowsText {
public:
    static void Describe(Properties<InputField>& properties);

    Handle<Label> TextComponent;
    Handle<korvel::Graphic> Placeholder;
    InputContentType ContentType = InputContentType::Standard;
    InputLineType LineType = InputLineType::SingleLine;
    /// 0: no limit; counted in characters.
    int CharacterLimit = 0;
    bool ReadOnly = false;
    /// Blinks per second.
    float CaretBlinkRate = 0.85f;
    /// In canvas units.
    float CaretWidth = 2;
    korvel::Color CaretColor{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
    /// Shown in place of each character of passwords and pins.
    std::string AsteriskChar = "•";

    /// Each change of the text, with the new text.
    Event<const std::string&> OnValueChanged;
    /// When editing ends (return, a click elsewhere, deactivation), with the text.
    Event<const std::string&> OnEndEdit;
    /// When return ends a single-line edit.
    Event<const std::string&> OnTextSubmitted;

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool IsFocused() const { return focused; }
    /// Byte offset of the caret in the text.
    std::size_t CaretPosition() const { return caret; }
    void SetCaretPosition(std::size_t position);

    void ActivateInputField();
    void DeactivateInputField();

    std::string ShownText() const override { return text; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate(float deltaTime) override;

private:
    /// The text with `input` (one character, UTF-8) inserted at the caret, if the content type and
    /// the limit allow it.
    bool Insert(std::string_view input);
    void Backspace();
    void ForwardDelete();
    void Changed();
    bool Allows(char32_t character) const;
    std::string DisplayText() const;
    /// The caret's byte offset in the displayed text.
    std::size_t DisplayCaret() const;
    void UpdateLabel();

    std::string text;
    std::size_t caret = 0;
    bool focused = false;
    double blinkStart = 0;
};

} // namespace korvel
