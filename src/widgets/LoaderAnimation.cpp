/*
 * Turns counts of expected and finished elements into the fill of a progress ring. Each change of
 * the total recomputes the share of one element, and UpdateProgress combines that share with the
 * finished count.
 */
#include "widgets/LoaderAnimation.h"

#include "engine/gui/graphics/UiImage.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Korvel {

void LoaderAnimation::OnCreate() {
    FindRing();
}

// A second search, for a ring that was not there yet in OnCreate.
void LoaderAnimation::OnStart() {
    if (!progressBar) {
        FindRing();
    }
}

void LoaderAnimation::FindRing() {
    for (korvel::UiImage* image : gameObject().GetComponentsInChildren<korvel::UiImage>(true)) {
        if (image->gameObject().Name() == "Progress") {
            progressBar = image;
            image->FillAmount = 0;
            return;
        }
    }
}

void LoaderAnimation::IncreaseTotalLoadableElements() {
    ChangeTotal(1);
}

void LoaderAnimation::DecreaseTotalLoadableElements() {
    ChangeTotal(-1);
}

// Only the share changes here; the ring is redrawn at the next UpdateProgress or LoadedElement.
void LoaderAnimation::ChangeTotal(int by) {
    totalToLoad += by;
    oneStep = totalToLoad > 0 ? 1.0f / static_cast<float>(totalToLoad) : 0.0f;
}

void LoaderAnimation::LoadedElement() {
    ++alreadyLoaded;
    UpdateProgress(0);
}

void LoaderAnimation::UpdateProgress(float progress) {
    if (!progressBar) {
        return;
    }
    // With 4 elements, 1 loaded and the next half done: 0.25 * 0.5 + 0.25 * 1 = 0.375.
    const float fill = oneStep * progress + oneStep * static_cast<float>(alreadyLoaded);
    progressBar->FillAmount = std::clamp(fill, 0.0f, 1.0f);
}

float LoaderAnimation::Fill() const {
    return progressBar ? progressBar->FillAmount : 0.0f;
}

void LoaderAnimation::Remove() {
    GetScene().Destroy(&gameObject());
}

} // namespace Korvel
