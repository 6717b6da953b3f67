#pragma once

#include "contracts/AbstractKorvelBehaviour.h"
#include "engine/scene/Task.h"

#include <string>

namespace Korvel::Behaviours {

/// Puts the content's material on a named mesh elsewhere in the same scene tree (a surface of a
/// model loaded with the same trigger) and hides the content itself.
class AttachToSurface final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<AttachToSurface>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("MeshName", &AttachToSurface::MeshName).Hint("SelectFromMeshes");
    }

    void Init() override;

    std::string MeshName;

private:
    void OnEnable() override;
    korvel::Task attach();

    bool initOnEnable = false;
};

} // namespace Korvel::Behaviours
