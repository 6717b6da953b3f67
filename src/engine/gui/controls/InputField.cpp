/*
 * Edits a UTF-8 string at a byte-offset caret and mirrors it into a label. Pointer, submit and
 * deselect handlers switch the focus on and off, and while focused OnLateUpdate takes the frame's
 * typed characters through Insert, Backspace and ForwardDelete. Those three change the text
 * silently; Changed then refreshes the label and raises OnValueChanged once for the batch. Offsets
 * in the stored text and in the displayed text differ for passwords and pins, so code crossing
 * between them counts characters, not bytes.
 */
#include "engine/gui/controls/InputField.h"

#include "base/Text.h"
#include "engine/gui/core/RectTransformUtility.h"
#include "engine/gui/events/EventSystem.h"
#include "engine/gui/graphics/Label.h"
#include "engine/scene/Engine.h"
#include "platform/phone/Input.h"

#include <cmath>

namespace korvel {
namespace {

// UTF-8 continuation bytes have the top bits 10. In "é" (C3 A9) the first byte masks to C0 and
// starts a character, the second masks to 80 and continues it.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool IsAsciiDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

bool IsAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Unscaled time keeps the caret blinking when game time is slowed or paused. Without an engine the
// clock stands at 0, which leaves the caret in its visible phase.
double Now() {
    return Engine::Exists() ? Time::UnscaledTime() : 0.0;
}

// Counts the bytes that start a character: "é1" has three bytes and gives 2.
std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        if (!IsContinuation(c)) {
            ++count;
        }
    }
    return count;
}

} // namespace

void InputField::Describe(Properties<InputField>& properties) {
    properties.Include<Selectable>();
    properties.Field("Text", &InputField::text);
    properties.Field("TextComponent", &InputField::TextComponent);
    properties.Field("Placeholder", &InputField::Placeholder);
    properties.Field("ContentType", &InputField::ContentType);
    properties.Field("LineType", &InputField::LineType);
    properties.Field("CharacterLimit", &InputField::CharacterLimit).Range(0, 100000);
    properties.Field("ReadOnly", &InputField::ReadOnly);
    properties.Field("CaretBlinkRate", &InputField::CaretBlinkRate).Range(0, 4);
    properties.Field("CaretWidth", &InputField::CaretWidth).Range(1, 5);
    properties.Field("CaretColor", &InputField::CaretColor).Hint("Color");
    properties.Field("AsteriskChar", &InputField::AsteriskChar);
}

// Setting an equal text raises no event. The content type, CharacterLimit and ReadOnly are not
// consulted here; they apply to typed input. The caret is an offset into the text, so it is cut to
// the new length: caret 5 with the new text "abc" becomes 3.
void InputField::SetText(std::string value) {
    if (value == text) {
        return;
    }
    text = std::move(value);
    caret = std::min(caret, text.size());
    Changed();
}

void InputField::SetTextWithoutNotify(std::string value) {
    text = std::move(value);
    caret = std::min(caret, text.size());
    UpdateLabel();
}

// Steps back to the start of a character so that an edit cannot split one: position 1 in "é"
// becomes 0. The end of the text is a valid position and is left as it is.
void InputField::SetCaretPosition(std::size_t position) {
    position = std::min(position, text.size());
    while (position > 0 && position < text.size() && IsContinuation(text[position])) {
        --position;
    }
    caret = position;
    blinkStart = Now();
    UpdateLabel();
}

// Describe binds the text member directly, so a value set that way has not passed through SetText;
// this brings the label and placeholder in line with it.
void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    // A field that already has the focus keeps its caret. OnPointerDown may just have placed it,
    // and the click that follows comes through here.
    if (!focused) {
        focused = true;
        caret = text.size();
        Input::SetTextInputActive(true);
    }
    blinkStart = Now();
    // Focus goes with selection, since OnDeselect ends the editing.
    EventSystem* events = EventSystem::Current();
    if (events && events->CurrentSelectedGameObject() != &gameObject()) {
        Select();
    }
    UpdateLabel();
}

// Reached from OnDisable, OnDeselect and the submit branch of OnLateUpdate, sometimes more than
// once for the same edit. The early return and clearing `focused` before the event make OnEndEdit
// fire once per edit, even if a handler calls back in here.
void InputField::DeactivateInputField() {
    if (!focused) {
        return;
    }
    focused = false;
    Input::SetTextInputActive(false);
    UpdateLabel();
    OnEndEdit.Raise(text);
}

// Places the caret under the pointer, but just in a field that already has the focus; the click
// that gives the focus puts it at the end.
void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    Label* label = TextComponent.Get();
    if (!focused || !label) {
        return;
    }
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        label->rectTransform(), eventData.position, eventData.PressEventCamera());
    if (!local) {
        return;
    }
    // The display text may differ in length (dots for passwords): count characters across.
    const std::string shown = DisplayText();
    const std::size_t shownOffset = label->OffsetAt(*local);
    const std::size_t characters = CodePointCount(std::string_view(shown).substr(0, shownOffset));
    // Walks as many characters into the real text as lie before the pointer in the shown one. For
    // the password "é1" shown as two three-byte dots, a hit at shown offset 3 is one character,
    // which is byte 2 in the text. This relies on AsteriskChar being a single character.
    std::size_t at = 0;
    std::size_t seen = 0;
    while (at < text.size() && seen < characters) {
        ++at;
        while (at < text.size() && IsContinuation(text[at])) {
            ++at;
        }
        ++seen;
    }
    SetCaretPosition(at);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnSubmit() {
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

// Decides from the character, the caret and the present text whether typing it is accepted; it
// changes nothing. Control characters are settled before the content type is looked at, so a
// newline depends on LineType alone.
bool InputField::Allows(char32_t c) const {
    if (c < 0x20 || c == 0x7f) {
        return c == '\n' && LineType == InputLineType::MultiLineNewline;
    }
    const std::string_view before = std::string_view(text).substr(0, caret);
    const std::string_view after = std::string_view(text).substr(caret);
    switch (ContentType) {
    case InputContentType::Standard:
    case InputContentType::Autocorrected:
    case InputContentType::Password:
        return true;
    case InputContentType::Pin:
        return IsAsciiDigit(c);
    case InputContentType::IntegerNumber:
        // A minus is accepted at the very start, and once.
        if (c == '-') {
            return caret == 0 && (text.empty() || text.front() != '-');
        }
        // Digits are refused in front of a leading minus: with the caret at 0 in "-5", a 3 would
        // give "3-5".
        return IsAsciiDigit(c) && !(caret == 0 && !text.empty() && text.front() == '-');
    case InputContentType::DecimalNumber:
        if (c == '-') {
            return caret == 0 && (text.empty() || text.front() != '-');
        }
        // Point and comma share one allowance: after "1,5" neither is accepted again.
        if (c == '.' || c == ',') {
            return text.find('.') == std::string::npos && text.find(',') == std::string::npos;
        }
        return IsAsciiDigit(c) && !(caret == 0 && !text.empty() && text.front() == '-');
    case InputContentType::Alphanumeric:
        return IsAsciiLetter(c) || IsAsciiDigit(c);
    case InputContentType::Name:
        // A space needs a preceding character and may not touch another space on either side.
        if (c == ' ') {
            return !before.empty() && before.back() != ' ' && (after.empty() || after.front() != ' ');
        }
        // The same mark may not follow itself, but the other one may: after "O'" a hyphen passes
        // and a second apostrophe does not.
        if (c == '\'' || c == '-') {
            return !before.empty() && before.back() != ' ' && static_cast<char32_t>(before.back()) != c;
        }
        return c >= 0x80 || IsAsciiLetter(c);
    case InputContentType::EmailAddress: {
        static const std::string_view specials = "!#$%&'*+-/=?^_`{|}~";
        if (c == '@') {
            return text.find('@') == std::string::npos;
        }
        if (c == '.') {
            return !before.empty() && before.back() != '.' && (after.empty() || after.front() != '.');
        }
        // The range test has to come before the cast to char, which would cut a larger code point
        // down: U+0121 would become 0x21 and pass as "!".
        return IsAsciiLetter(c) || IsAsciiDigit(c) ||
               (c < 0x80 && specials.find(static_cast<char>(c)) != std::string_view::npos);
    }
    }
    return true;
}

// Returns whether the text changed. Input that does not decode to exactly one character is
// refused, so callers split longer text first.
bool InputField::Insert(std::string_view input) {
    const std::u32string characters = Text::DecodeUtf8(input);
    if (characters.size() != 1 || ReadOnly) {
        return false;
    }
    char32_t c = characters.front();
    if (!Allows(c)) {
        return false;
    }
    // Both sides count characters, not bytes; a limit of 0 turns the check off.
    if (CharacterLimit > 0 && CodePointCount(text) >= static_cast<std::size_t>(CharacterLimit)) {
        return false;
    }
    // Names get a capital at the start and after a space, and small letters elsewhere, whatever
    // the case typed: "jOHN sMITH" becomes "John Smith". Letters outside ASCII keep their case.
    if (ContentType == InputContentType::Name && c < 0x80 && IsAsciiLetter(c)) {
        const bool wordStart = caret == 0 || text[caret - 1] == ' ';
        c = wordStart ? static_cast<char32_t>(std::toupper(static_cast<int>(c)))
                      : static_cast<char32_t>(std::tolower(static_cast<int>(c)));
    }
    const std::string encoded = Text::EncodeUtf8(std::u32string(1, c));
    text.insert(caret, encoded);
    caret += encoded.size();
    return true;
}

void InputField::Backspace() {
    if (caret == 0 || ReadOnly) {
        return;
    }
    // Removes a whole character: in "aé" with the caret at 3, the start moves from 2 back to 1 and
    // two bytes go.
    std::size_t start = caret - 1;
    while (start > 0 && IsContinuation(text[start])) {
        --start;
    }
    text.erase(start, caret - start);
    caret = start;
}

void InputField::ForwardDelete() {
    if (caret >= text.size() || ReadOnly) {
        return;
    }
    std::size_t end = caret + 1;
    while (end < text.size() && IsContinuation(text[end])) {
        ++end;
    }
    text.erase(caret, end - caret);
}

// Restarting the blink makes the caret visible right after an edit. The label is updated first, so
// handlers find it showing the new text.
void InputField::Changed() {
    blinkStart = Now();
    UpdateLabel();
    OnValueChanged.Raise(text);
}

// DisplayCaret must branch on the same content types as this, or the caret would be measured
// against a different string.
std::string InputField::DisplayText() const {
    if (ContentType != InputContentType::Password && ContentType != InputContentType::Pin) {
        return text;
    }
    std::string dots;
    for (std::size_t i = 0; i < CodePointCount(text); ++i) {
        dots += AsteriskChar;
    }
    return dots;
}

std::size_t InputField::DisplayCaret() const {
    if (ContentType != InputContentType::Password && ContentType != InputContentType::Pin) {
        return caret;
    }
    // With "é1", the caret at byte 2 and a three-byte dot, one character lies before the caret and
    // the result is 3.
    return CodePointCount(std::string_view(text).substr(0, caret)) * AsteriskChar.size();
}

void InputField::UpdateLabel() {
    if (korvel::Graphic* placeholder = Placeholder.Get()) {
        placeholder->SetEnabled(text.empty());
    }
    Label* label = TextComponent.Get();
    if (!label) {
        return;
    }
    label->RichText = false;
    label->SetText(DisplayText());
    bool caretShown = focused && !ReadOnly;
    // The caret shows during the first half of each period: at a rate of 2 the period is 0.5 s and
    // it is visible for 0.25 s. A rate of 0 leaves it on steadily.
    if (caretShown && CaretBlinkRate > 0) {
        const double period = 1.0 / CaretBlinkRate;
        caretShown = std::fmod(Now() - blinkStart, period) < period / 2;
    }
    if (caretShown) {
        label->SetOverlay({label->CaretRect(DisplayCaret(), CaretWidth)}, CaretColor);
    } else {
        label->SetOverlay({}, CaretColor);
    }
}

// Applies the frame's input in a fixed order: typed characters, then Delete, then the arrow keys.
void InputField::OnLateUpdate(float) {
    if (!focused) {
        return;
    }
    bool changed = false;
    // A copy: what the handlers below do may touch the input.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const std::string typed = Input::InputString();
    std::size_t at = 0;
    while (at < typed.size()) {
        std::size_t next = at + 1;
        while (next < typed.size() && IsContinuation(typed[next])) {
            ++next;
        }
        // The view points into the local copy, which outlives the loop.
        const std::string_view piece(typed.data() + at, next - at);
        at = next;
        if (piece == "\b") {
            const std::size_t before = text.size();
            Backspace();
            changed = changed || text.size() != before;
        } else if (piece == "\n" || piece == "\r") {
            if (LineType == InputLineType::MultiLineNewline) {
                // Insert stands first so that an earlier change does not short-circuit it away.
                changed = Insert("\n") || changed;
            } else {
                // Pending edits are announced before the submit, so listeners see the final value
                // change first. Returning afterwards drops whatever else was typed in this frame.
                if (changed) {
                    Changed();
                    changed = false;
                }
                OnTextSubmitted.Raise(text);
                if (EventSystem* events = EventSystem::Current();
                    events && events->CurrentSelectedGameObject() == &gameObject()) {
                    events->SetSelectedGameObject(nullptr);
                }
                // If clearing the selection has already ended the edit through OnDeselect, this
                // does nothing; otherwise it ends it here.
                DeactivateInputField();
                return;
            }
        } else {
            changed = Insert(piece) || changed;
        }
    }
    if (Input::GetKeyDown(KeyCode::Delete)) {
        const std::size_t before = text.size();
        ForwardDelete();
        changed = changed || text.size() != before;
    }
    if (Input::GetKeyDown(KeyCode::LeftArrow) && caret > 0) {
        std::size_t position = caret - 1;
        while (position > 0 && IsContinuation(text[position])) {
            --position;
        }
        caret = position;
        blinkStart = Now();
    }
    if (Input::GetKeyDown(KeyCode::RightArrow) && caret < text.size()) {
        std::size_t position = caret + 1;
        while (position < text.size() && IsContinuation(text[position])) {
            ++position;
        }
        caret = position;
        blinkStart = Now();
    }
    if (changed) {
        Changed();
    } else {
        // Needed in frames without edits too, because the blinking and caret moves are drawn by
        // UpdateLabel.
        UpdateLabel();
    }
}

} // namespace korvel
