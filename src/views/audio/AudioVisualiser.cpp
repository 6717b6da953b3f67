/*
 * Draws the sound spectrum as eight bars. Init builds them under a UI element; from then on each
 * frame reads 512 samples, folds them into eight bands of doubling width and moves the bar heights
 * towards the band values.
 */
#include "views/audio/AudioVisualiser.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <fmt/format.h>

namespace Korvel {

using namespace korvel;

void AudioVisualiser::Init(Transform& parent) {
    GameObject* container = GetScene().CreateObject("AudioVisualiser");
    container->transform().SetParent(&parent, true);
    container->transform().SetLocalScale({1.3f, 1, 1});
    auto* rect = container->AddComponent<RectTransform>();
    rect->SetAnchoredPosition({0, -150});
    VisualiserParent = container;
    children.clear();
    for (int n = 0; n < 8; ++n) {
        GameObject* bar = GetScene().CreateObject(fmt::format("child{}", n));
        auto* barRect = bar->AddComponent<RectTransform>();
        auto* image = bar->AddComponent<UiImage>();
        bar->transform().SetParent(&container->transform(), true);
        bar->transform().SetLocalScale({1, 1, 1});
        // Runs from 0 to 0.875, so the first bar is (1, 0, 1) and the last (0.125, 0.875, 1).
        const float step = 0.125f * static_cast<float>(n);
        image->Color = Color(1 - step, step, 1, 1);
        barRect->SetSizeDelta({50, 10});
        // Centres the row: the bars stand 50 apart from -175 to 175.
        barRect->SetAnchoredPosition({50.0f * static_cast<float>(n) - 175, 0});
        children.emplace_back(barRect);
    }
}

void AudioVisualiser::OnUpdate(float) {
    // The list is empty until Init has run.
    if (children.size() != 8) {
        return;
    }
    Audio::GetSpectrumData(samples, 0, FFTWindow::Rectangular);
    std::size_t k = 0;
    for (std::size_t band = 0; band < 8; ++band) {
        // The widths are 2, 4, 8 up to 256, 510 in all, so k stays within the 512 samples.
        const std::size_t count = std::size_t{2} << band;
        float sum = 0;
        for (std::size_t i = 0; i < count; ++i, ++k) {
            sum += samples[k] * static_cast<float>(k + 1);
        }
        // k counts the samples read so far over all bands, not those of this band: the divisors
        // are 2, 6, 14 and so on.
        spectrum[band] = sum / static_cast<float>(k) * (band == 0 ? 5.0f : 2.0f);
    }
    for (std::size_t band = 0; band < 8; ++band) {
        RectTransform* bar = children[band].Get();
        if (!bar) {
            continue;
        }
        const Vector2 size = bar->SizeDelta();
        const float target = spectrum[band] * 200;
        const Vector2 next =
            size.y < target ? Vector2{size.x, target} : size + 0.1f * (Vector2{size.x, 0} - size);
        bar->SetSizeDelta(next);
        // Lifting by half the height keeps the foot in place for a bar whose pivot is in its
        // middle.
        bar->SetAnchoredPosition({bar->AnchoredPosition().x, next.y / 2});
    }
}

void AudioVisualiser::OnDestroy() {
    // The container hangs under the parent given to Init, so it need not go with this component's
    // object.
    if (VisualiserParent) {
        GetScene().Destroy(VisualiserParent.Get());
    }
}

} // namespace Korvel
