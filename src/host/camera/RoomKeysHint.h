#pragma once

#include "base/Lifeline.h"
#include "engine/scene/Engine.h"

#include <filesystem>

namespace korvel {

class CameraSystem;
class Phone;
class SpriteBatch;

/// Shows the virtual room's keys over the screen for a few seconds: on the first start with a data
/// folder that the room is the camera of (remembered there in the file RoomKeysShown), and again
/// whenever F1 asks for them (Phone::Navigation). Drawn through the renderer's overlay text.
class RoomKeysHint final : public EngineSystem, public Mortal {
public:
    /// Seconds of real time it stays, the last of them fading out.
    static constexpr double ShownSeconds = 8;

    RoomKeysHint(Phone& phone, const CameraSystem& cameras, std::filesystem::path dataFolder);

    bool Showing() const { return shownAt >= 0; }
    void FrameStart() override;

private:
    void Show();
    void DrawOn(SpriteBatch& batch) const;

    Phone& phone;
    const CameraSystem& cameras;
    std::filesystem::path marker;
    bool firstStartChecked = false;
    /// When it was shown (real seconds), or -1 while it is hidden.
    double shownAt = -1;
    float opacity = 0;
};

} // namespace korvel
