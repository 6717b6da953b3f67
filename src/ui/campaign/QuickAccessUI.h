#pragma once

#include "client/models/Campaign.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <vector>

namespace korvel {
class GameObject;
}

namespace Korvel {

class PresentationObjectUIElement;

/// A strip over the AR view with the other triggers of the campaign in view, so that the user can
/// jump to them. Active exactly while it holds elements; 110 canvas units wide per element, up to
/// five shown.
class QuickAccessUI final : public korvel::Component {
public:
    static void Describe(korvel::Properties<QuickAccessUI>& properties);

    /// Rebuilds the bar from the campaign's presentation objects.
    void Init(const KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationInfo>& presInfo);
    void Hide();
    void Clear();

    /// The bar's width for `count` elements.
    static float WidthFor(int count);

    const std::vector<korvel::Handle<PresentationObjectUIElement>>& Elements() const { return elements; }

    korvel::Handle<korvel::GameObject> ElementParent;

private:
    std::vector<korvel::Handle<PresentationObjectUIElement>> elements;
};

} // namespace Korvel
