#pragma once

// The UI toolkit's classes by name, for headers that only hold handles to them or pointers.
namespace korvel {
class Button;
class InputField;
class Label;
class RectTransform;
class ScrollRect;
class Slider;
class Sprite;
class Toggle;
class UiImage;
} // namespace korvel
