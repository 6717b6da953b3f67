#pragma once

#include "engine/gui/GuiSystem.h"
#include "engine/gui/GuiTypes.h"
#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/events/EventSystem.h"
#include "engine/gui/events/Raycasters.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/render/RenderFixture.h"
#include "platform/phone/Input.h"
#include "platform/phone/Screen.h"

#include <vector>

namespace korvel::testing {

/// A headless renderer of `screen` pixels with the toolkit, an event system and one screen-space
/// canvas ("Canvas", one unit a pixel) that pointers reach.
class GuiTest : public RenderTest {
public:
    GuiSystem* gui = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;

    explicit GuiTest(Vector2Int screen = {200, 200}) : RenderTest(screen) {
        Screen::State().width = screen.x;
        Screen::State().height = screen.y;
        RegisterGuiTypes(engine.Types());
        gui = &engine.AddSystem<GuiSystem>();
        GameObject* root = scene.CreateObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        root->AddComponent<GraphicRaycaster>();
        events = scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
    }

    /// A new UI object under `parent` (the canvas when null), `size` large, its centre at
    /// `position` from the parent's bottom-left corner.
    GameObject* Box(const char* name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
        GameObject* object = scene.CreateObject(name, parent ? parent : &canvas->transform());
        RectTransform* rect = object->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return object;
    }
    UiImage* Panel(const char* name, Vector2 position, Vector2 size, Color color,
                   Transform* parent = nullptr) {
        UiImage* image = Box(name, position, size, parent)->AddComponent<UiImage>();
        image->Color = color;
        return image;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(1.0f / 60.0f);
        }
    }
    /// One frame with these touches (positions in pixels from the bottom-left).
    void Touches(std::vector<Touch> touches) {
        Input::State().touches = std::move(touches);
        Step();
        Input::State().touches.clear();
    }
    void Press(Vector2 at, int finger = 0) { Touches({{finger, at, {0, 0}, 0, 1, TouchPhase::Began}}); }
    void MoveTo(Vector2 at, Vector2 delta, int finger = 0) {
        Touches({{finger, at, delta, 1.0f / 60, 1, TouchPhase::Moved}});
    }
    void Lift(Vector2 at, int finger = 0) {
        Touches({{finger, at, {0, 0}, 1.0f / 60, 1, TouchPhase::Ended}});
    }
    void Tap(Vector2 at) {
        Press(at);
        Lift(at);
    }
    /// Down at `from`, across to `to` in `steps` frames, and up.
    void Swipe(Vector2 from, Vector2 to, int steps = 5) {
        Press(from);
        Vector2 at = from;
        for (int i = 1; i <= steps; ++i) {
            const Vector2 next = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            MoveTo(next, next - at);
            at = next;
        }
        Lift(to);
    }

    /// The screenshot pixel at screen point (x, y) counted from the bottom-left, like the UI.
    Color32 ScreenPixel(const Image& shot, int x, int y) { return PixelAt(shot, x, shot.height - 1 - y); }
};

} // namespace korvel::testing
