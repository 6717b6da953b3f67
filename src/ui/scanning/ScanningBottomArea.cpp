/*
 * Keeps the layout group of the most recently created component in shared static storage, so that
 * UpdateArea works without an instance and does nothing while no group is held.
 */
#include "ui/scanning/ScanningBottomArea.h"

#include "base/Statics.h"
#include "engine/gui/layout/LayoutGroup.h"
#include "engine/scene/Handle.h"

namespace Korvel {
namespace {

struct BottomArea {
    korvel::Handle<korvel::VerticalLayoutGroup> areaGroup;
};

} // namespace

void ScanningBottomArea::OnCreate() {
    korvel::Static<BottomArea>().areaGroup = GetComponent<korvel::VerticalLayoutGroup>();
}

void ScanningBottomArea::UpdateArea() {
    if (auto* group = korvel::Static<BottomArea>().areaGroup.Get()) {
        group->SetEnabled(false);
        group->SetEnabled(true);
    }
}

} // namespace Korvel
