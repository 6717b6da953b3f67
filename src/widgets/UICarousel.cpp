/*
 * Lays the items out in a row and slides the whole row by one offset, currentPosition, which
 * glides towards nextPosition. A drag changes only nextPosition; OnEndDrag then aims it at a
 * neighbour or back, and OnUpdate does the gliding for as long as moving is set. Bounded mode aims
 * the offset at -Step() times the index, while endless mode reorders the list and shifts both
 * offsets to match.
 */
#include "widgets/UICarousel.h"

#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/events/PointerEventData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/phone/Screen.h"

#include <algorithm>
#include <cmath>

namespace Korvel {

void UICarousel::Describe(korvel::Properties<UICarousel>& properties) {
    properties.Field("EndlessMode", &UICarousel::EndlessMode);
    properties.Field("FitScreenWidth", &UICarousel::FitScreenWidth);
    properties.Field("itemWidth", &UICarousel::itemWidth);
    properties.Field("itemSpacing", &UICarousel::itemSpacing);
}

void UICarousel::OnCreate() {
    MeasureCanvas();
}

void UICarousel::MeasureCanvas() {
    // The canvas takes its size from the screen as it is laid out, and again when the screen turns.
    if (auto* canvas = gameObject().GetComponentInParent<korvel::Canvas>()) {
        // The root canvas is preferred to a nested one. With no canvas above the strip, the width
        // measured last is kept.
        korvel::Canvas* root = canvas->RootCanvas() ? canvas->RootCanvas() : canvas;
        if (auto* rect = root->GetComponent<korvel::RectTransform>()) {
            canvasWidth = rect->Size().x;
        }
    }
    if (FitScreenWidth && canvasWidth > 0) {
        itemWidth = canvasWidth;
    }
}

float UICarousel::CanvasUnitsPerPixel() const {
    const int screenWidth = korvel::Screen::Width();
    // A canvas 800 units wide on a screen of 1600 pixels gives 0.5, so a drag of 100 pixels moves
    // the row 50 units. Until both widths are known, a pixel counts as one unit.
    return canvasWidth > 0 && screenWidth > 0 ? canvasWidth / static_cast<float>(screenWidth) : 1.0f;
}

void UICarousel::AddObjectToCarousel(korvel::Transform& item) {
    item.SetParent(&transform(), false);
    item.SetLocalPosition(korvel::Vector3(0));
    item.SetLocalScale(korvel::Vector3(1));
    itemList.emplace_back(&item.gameObject());
    UpdateItemPositions();
}

void UICarousel::ClearCarousel() {
    for (const auto& item : itemList) {
        if (item) {
            GetScene().Destroy(item.Get());
        }
    }
    itemList.clear();
    currentIndex = 0;
}

void UICarousel::SetCarouselIndex(int index) {
    // Comes before Step() is used, since the item width may be taken from the canvas.
    MeasureCanvas();
    currentIndex = index;
    currentPosition = nextPosition = -Step() * static_cast<float>(index);
    moving = false;
    UpdateItemPositions();
    TellItemChanged();
}

void UICarousel::TellItemChanged() {
    if (ItemChanged) {
        // The listener may replace the function it is running from.
        auto listener = ItemChanged;
        listener(currentIndex);
    }
}

void UICarousel::UpdateItemPositions() {
    MeasureCanvas();
    // Without FitScreenWidth, item 0 stands one step to the left, so the row shows a neighbour on
    // each side: with the default widths and offset 0, the items lie at -420, 0, 420 and so on.
    const float first = FitScreenWidth ? 0.0f : -1.0f;
    for (std::size_t i = 0; i < itemList.size(); ++i) {
        if (const auto& item = itemList[i]) {
            const float x = Step() * (static_cast<float>(i) + first) + currentPosition;
            if (auto* rect = item->GetComponent<korvel::RectTransform>()) {
                rect->SetAnchoredPosition({x, 0});
            } else {
                item->transform().SetLocalPosition({x, 0, 0});
            }
        }
    }
}

void UICarousel::OnBeginDrag(korvel::PointerEventData& eventData) {
    // From where the finger went down: the drag only begins once it has moved a little.
    dragStartPosition = eventData.pressPosition.x;
    currentPositionAtDragStart = currentPosition;
}

void UICarousel::OnDrag(korvel::PointerEventData& eventData) {
    MeasureCanvas();
    const float moved = CanvasUnitsPerPixel() * eventData.delta.x;
    nextPosition += moved;
    // Sums what this drag has added to nextPosition, so that SetItem can take it out again.
    nudgedDelta += moved;
    moving = true;
}

void UICarousel::OnEndDrag(korvel::PointerEventData& eventData) {
    const float travelled = eventData.position.x - dragStartPosition;
    if (std::abs(travelled) > changeThreshold) {
        SetItem(travelled < 0);
    } else {
        nextPosition = currentPositionAtDragStart;
        moving = true;
    }
    nudgedDelta = 0;
}

void UICarousel::SetItem(bool moveLeft) {
    // Makes the move one whole step however far the finger went. With the default widths, a drag
    // of -60 units leaves nextPosition at -60; moving left adds -420 + 60 and gives -420.
    nextPosition += (moveLeft ? -Step() : Step()) - nudgedDelta;
    moving = true;
    SwapItem(!moveLeft);
}

void UICarousel::SwapItem(bool rightToLeft) {
    if (EndlessMode) {
        if (itemList.empty()) {
            return;
        }
        if (rightToLeft) {
            // Putting the last item in front moves the others one place to the right. Taking a
            // step off both offsets cancels that, so they do not jump on screen and the distance
            // left to glide stays the same.
            std::rotate(itemList.rbegin(), itemList.rbegin() + 1, itemList.rend());
            currentPosition -= Step();
            nextPosition -= Step();
        } else {
            std::rotate(itemList.begin(), itemList.begin() + 1, itemList.end());
            // The mirror case: with the default widths, offsets of -60 and a goal of -420 become
            // 360 and 0, still 360 apart.
            currentPosition += Step();
            nextPosition += Step();
        }
        UpdateItemPositions();
        return;
    }
    const int last = static_cast<int>(itemList.size()) - 1;
    // There is no neighbour beyond either end, so the row glides back to the current item and
    // ItemChanged is not told. An empty list has last at -1, so index 0 stops here in both
    // directions.
    if (rightToLeft ? currentIndex <= 0 : currentIndex >= last) {
        nextPosition = -Step() * static_cast<float>(currentIndex);
        return;
    }
    currentIndex += rightToLeft ? -1 : 1;
    TellItemChanged();
    // Worked out after the listener has run, because the listener may itself have set another
    // index.
    nextPosition = -Step() * static_cast<float>(currentIndex);
}

void UICarousel::OnUpdate(float deltaTime) {
    if (!moving) {
        return;
    }
    // The cap at 1 keeps a long frame from carrying the row past its goal. At 60 frames a second
    // the factor is 0.18; from about 0.093 seconds a frame it is 1, and the row lands at once.
    const float factor = std::clamp(10.8f * deltaTime, 0.0f, 1.0f);
    currentPosition += (nextPosition - currentPosition) * factor;
    UpdateItemPositions();
    if (std::abs(currentPosition - nextPosition) < 0.1f) {
        nextPosition = currentPosition;
        moving = false;
    }
}

} // namespace Korvel
