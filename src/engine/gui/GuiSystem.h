#pragma once

#include "base/Lifeline.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Inspection.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvel {

class RenderSystem;

/// Drives the canvases: once a frame, after the late updates and before anything is drawn, it
/// sizes screen canvases to the screen, places rectangles, lays out what changed and updates the
/// controls' looks; then it draws the screen-space canvases over the cameras' pictures (world-space
/// canvases draw themselves among the scene's transparent objects). It also tells drivers and tests
/// where UI objects are on the screen and which control shows a text. Add one to the engine (after
/// or before the RenderSystem); without a renderer it still lays out.
class GuiSystem final : public EngineSystem, public Mortal, public ScreenLocator {
public:
    GuiSystem();
    ~GuiSystem() override;
    GuiSystem(const GuiSystem&) = delete;
    GuiSystem& operator=(const GuiSystem&) = delete;

    void FrameStart() override;
    void Draw() override;

    /// The centre of a UI object's rectangle on the screen, pixels from the bottom-left.
    std::optional<Vector2> ScreenPointOf(const GameObject& object) override;
    /// The topmost visible control (a Selectable, or an object handling clicks or presses) whose
    /// object is named `textOrName` or shows it (itself or a label below it), and a point on it that
    /// a tap reaches.
    std::optional<Vector2> FindControl(std::string_view textOrName) override;

private:
    void Attach();
    void UpdateOnce();

    RenderSystem* attached = nullptr;
    std::int64_t updatedFrame = -1;
};

} // namespace korvel
