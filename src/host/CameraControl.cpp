/*
 * Holds a non-owning pointer to the registered camera control; a later Register replaces the
 * earlier one.
 */
#include "host/CameraControl.h"

#include "base/Statics.h"

namespace korvel {
namespace {
struct Slot {
    CameraControl* current = nullptr;
};
} // namespace

CameraControl* CameraControl::Current() {
    return Static<Slot>().current;
}
void CameraControl::Register(CameraControl* control) {
    Static<Slot>().current = control;
}
void CameraControl::Unregister(CameraControl* control) {
    // A control that was already replaced must not clear its successor.
    if (Static<Slot>().current == control) {
        Static<Slot>().current = nullptr;
    }
}

} // namespace korvel
