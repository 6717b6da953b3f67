#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <vector>

namespace korvel {
class GameObject;
class RectTransform;
class Transform;
} // namespace korvel

namespace Korvel {

/// Eight coloured bars, magenta to cyan, that follow the spectrum of everything the app plays:
/// a bar jumps up to a louder band at once and sinks a tenth of the way each frame otherwise.
class AudioVisualiser final : public korvel::Component {
public:
    /// The bars' container, made by Init; destroyed with the component.
    korvel::Handle<korvel::GameObject> VisualiserParent;

    /// Builds the bars under `parent`, a UI element.
    void Init(korvel::Transform& parent);

    /// The latest band values.
    const std::array<float, 8>& Spectrum() const { return spectrum; }
    const std::vector<korvel::Handle<korvel::RectTransform>>& Bars() const { return children; }

protected:
    void OnUpdate(float deltaTime) override;
    void OnDestroy() override;

private:
    std::vector<korvel::Handle<korvel::RectTransform>> children;
    std::array<float, 512> samples{};
    std::array<float, 8> spectrum{};
};

} // namespace Korvel
