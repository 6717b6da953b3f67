#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

namespace Korvel::Utils {

class ContentToolboxHandler;

/// Marks content that is not anchored to a print for the on-screen content toolbox: holding it
/// selects it and shows the toolbox beside it.
class ContentToolbox final : public korvel::Component {
public:
    static void Describe(korvel::Properties<ContentToolbox>& properties);

    /// Not read by the app; kept for the authored records.
    bool MoveButton = false;
    bool RotateButton = false;
    bool ScaleButton = false;
    /// The toolbox shows its delete tool for this content.
    bool DeleteButton = true;
    /// The scene's toolbox, set by Init.
    korvel::Handle<ContentToolboxHandler> Handler;

    /// Finds the scene's toolbox, making it over the whole menu when there is none, and makes the
    /// content selectable.
    void Init();
};

} // namespace Korvel::Utils
