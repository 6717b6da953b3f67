/*
 * Forces a text's size fitter to measure again by switching it off and back on across frame ends.
 */
#include "ui/settings/SettingsText.h"

#include "engine/gui/layout/Fitters.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace Korvel {

korvel::Task RefreshLayout(korvel::GameObject& text) {
    // The object may be destroyed during either wait, so a handle is kept and the fitter is looked
    // up again after each one.
    const korvel::Handle<korvel::GameObject> object(&text);
    auto first = korvel::EndOfFrame();
    co_await first;
    auto* fitter = object ? object->GetComponent<korvel::ContentSizeFitter>() : nullptr;
    if (!fitter) {
        co_return;
    }
    fitter->SetEnabled(false);
    auto second = korvel::EndOfFrame();
    co_await second;
    if (object) {
        if (auto* again = object->GetComponent<korvel::ContentSizeFitter>()) {
            again->SetEnabled(true);
        }
    }
}

} // namespace Korvel
