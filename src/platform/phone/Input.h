#pragma once

#include "base/Maths.h"

#include <string>
#include <vector>

namespace korvel {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen in this frame.
struct Touch {
    /// Small and stable for the life of the touch; freed when it ends.
    int fingerId = 0;
    /// Screen pixels from the bottom-left, like the engine's screen space.
    Vector2 position{0};
    /// Movement since the previous frame, in pixels.
    Vector2 deltaPosition{0};
    /// Seconds since the previous frame's sample of this finger.
    float deltaTime = 0;
    /// 1 for a single tap, 2 for the second of a quick double tap, and so on.
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

/// The few keys the app reads. Escape is the phone's back key.
enum class KeyCode {
    None,
    Escape,
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
};

/// One frame's input, as the host collects it.
struct InputState {
    std::vector<Touch> touches;
    std::vector<KeyCode> keysHeld;
    std::vector<KeyCode> keysPressed;
    std::vector<KeyCode> keysReleased;
    /// Text typed this frame, UTF-8; "\b" stands for a backspace and "\n" for return.
    std::string typed;
    /// Set by a text field that has the keyboard; the host then takes letters as text only.
    bool textInputActive = false;
};

/// Touches and keys as the app reads them. Per engine, main thread only.
namespace Input {

int TouchCount();
/// The touch at `index` (0 .. TouchCount() - 1); a default touch for any other index.
Touch GetTouch(int index);
const std::vector<Touch>& Touches();
/// Held down this frame.
bool GetKey(KeyCode key);
/// Went down this frame.
bool GetKeyDown(KeyCode key);
/// Came up this frame.
bool GetKeyUp(KeyCode key);
const std::string& InputString();
void SetTextInputActive(bool active);
bool TextInputActive();

/// The state itself: the host writes it at the start of each frame.
InputState& State();

} // namespace Input
} // namespace korvel
