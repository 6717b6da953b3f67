#pragma once

#include "engine/gui/events/EventHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <functional>
#include <vector>

namespace korvel {
class GameObject;
class Transform;
} // namespace korvel

namespace Korvel {

/// The menu's horizontal swipe strip: equally wide items in a row, one centred. A drag moves the
/// row with the finger; on release it glides to the neighbour when the finger travelled more
/// than 25 pixels, else back. Bounded mode has an index and tells `ItemChanged`; endless mode
/// rotates its items so that the strip never ends. Widths are in canvas units.
class UICarousel final : public korvel::Component,
                         public korvel::IBeginDragHandler,
                         public korvel::IDragHandler,
                         public korvel::IEndDragHandler {
public:
    static void Describe(korvel::Properties<UICarousel>& properties);

    /// Told the new current index in bounded mode.
    std::function<void(int)> ItemChanged;
    bool EndlessMode = true;
    /// Items are as wide as the canvas and item 0 is centred.
    bool FitScreenWidth = false;
    float itemWidth = 400;
    float itemSpacing = 20;

    /// Parents `item` at the strip's origin and lays the strip out.
    void AddObjectToCarousel(korvel::Transform& item);
    /// Destroys every item; the index goes back to 0, the offsets stay.
    void ClearCarousel();
    /// Jumps to `index` without gliding, then tells ItemChanged (also for the same index).
    void SetCarouselIndex(int index);
    /// One item on: the next from the right (`moveLeft`) or the previous from the left.
    void SetItem(bool moveLeft);
    void UpdateItemPositions();

    int CurrentIndex() const { return currentIndex; }
    float CurrentPosition() const { return currentPosition; }
    bool Moving() const { return moving; }
    std::size_t Count() const { return itemList.size(); }

    void OnBeginDrag(korvel::PointerEventData& eventData) override;
    void OnDrag(korvel::PointerEventData& eventData) override;
    void OnEndDrag(korvel::PointerEventData& eventData) override;

    /// Pointer travel in screen pixels beyond which a release changes the item.
    static constexpr float changeThreshold = 25;

protected:
    void OnCreate() override;
    void OnUpdate(float deltaTime) override;

private:
    float Step() const { return itemWidth + itemSpacing; }
    void SwapItem(bool rightToLeft);
    void TellItemChanged();
    float CanvasUnitsPerPixel() const;
    void MeasureCanvas();

    bool moving = false;
    float nextPosition = 0;
    std::vector<korvel::Handle<korvel::GameObject>> itemList;
    float currentPosition = 0;
    float nudgedDelta = 0;
    float dragStartPosition = 0;
    float currentPositionAtDragStart = 0;
    int currentIndex = 0;
    float canvasWidth = 0;
};

} // namespace Korvel
