#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>

namespace korvel {
class Renderer;
class Shader;
} // namespace korvel

namespace Korvel {

class Playground;

/// On every detected plane of the playground: the white placement grid while content waits for
/// placement, afterwards an invisible surface that only catches the placed content's shadows.
class PlaneVisualizer final : public korvel::Component {
public:
    /// Whether content is waiting for placement, as the planes last heard it (shared by all).
    static bool ObjectBeingPlaced();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void onPlacingObject(bool placing);

    korvel::Handle<korvel::Renderer> planeRenderer;
    /// The material's shader when the plane was made: the grid.
    std::shared_ptr<korvel::Shader> planeShader;
    std::shared_ptr<korvel::Shader> shadowShader;
    korvel::Handle<Playground> playground;
};

} // namespace Korvel
