#include "behaviours/media/SetVisibility.h"

#include "behaviours/ContentSearch.h"
#include "behaviours/NameList.h"
#include "contracts/IView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace Korvel::Behaviours {

using namespace korvel;

namespace {

/// The views of the objects named in `targets`, in list order: for each name the first object of
/// the scene with it (roots in order, each with all below it), skipped when it carries no view.
std::vector<IView*> NamedViews(Scene& scene, const std::string& targets) {
    std::vector<IView*> views;
    const auto names = ParseNameList(targets);
    if (!names) {
        return views;
    }
    for (const std::string& name : *names) {
        for (Transform* root : scene.Roots()) {
            if (GameObject* found = FindByName(root->gameObject(), name, true)) {
                if (auto* view = found->GetComponent<IView>()) {
                    views.push_back(view);
                }
                break;
            }
        }
    }
    return views;
}

void Apply(IView& view, bool play) {
    view.PlayState = play;
    play ? view.Resume() : view.Pause();
}

} // namespace

void SetVisibility::Init() {
    for (IView* view : NamedViews(GetScene(), Targets)) {
        const bool visible = Visibility == VisibilityChange::Toggle ? !view->VisibilityState
                                                                    : Visibility == VisibilityChange::Show;
        view->VisibilityState = visible;
        view->SetVisibility(visible);
        Apply(*view, visible);
    }
}

void SetPlayState::Init() {
    for (IView* view : NamedViews(GetScene(), Targets)) {
        const bool play =
            PlayState == PlayStateChange::Toggle ? !view->PlayState : PlayState == PlayStateChange::Play;
        Apply(*view, play);
    }
}

} // namespace Korvel::Behaviours
