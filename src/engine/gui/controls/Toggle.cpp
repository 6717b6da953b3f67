/*
 * Implements an on/off control and the group that keeps several of them exclusive. Toggle::Set
 * changes the flag first and then has its group switch the others off through NotifyToggleOn,
 * which calls back into Set on each of them. That nested call relies on the new toggle already
 * counting as on. Toggles are registered with their group while enabled, and the group holds
 * handles, which it checks before use because a toggle may be gone.
 */
#include "engine/gui/controls/Toggle.h"

#include "engine/gui/graphics/Graphic.h"

#include <algorithm>

namespace korvel {

void Toggle::Describe(Properties<Toggle>& properties) {
    properties.Include<Selectable>();
    properties.Field("IsOn", &Toggle::isOn);
    properties.Field("ToggleTransition", &Toggle::ToggleTransition);
    properties.Field("Graphic", &Toggle::Graphic);
    properties.Field("Group", &Toggle::group);
}

void Toggle::OnCreate() {
    Selectable::OnCreate();
    PlayEffect(true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* joined = group.Get()) {
        joined->RegisterToggle(*this);
    }
    // Shown without a fade, since the flag may have changed while the toggle was disabled.
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* joined = group.Get()) {
        joined->UnregisterToggle(*this);
    }
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = group.Get()) {
        old->UnregisterToggle(*this);
    }
    group = newGroup;
    // A toggle that is not active is only remembered here; OnEnable registers it later. One that
    // joins while on wins over the members already in the group.
    if (newGroup && IsActiveAndEnabled()) {
        newGroup->RegisterToggle(*this);
        if (isOn) {
            newGroup->NotifyToggleOn(*this);
        }
    }
}

void Toggle::Set(bool value, bool notify) {
    // Stops the recursion: a member that is already off returns here when the group switches it
    // off.
    if (isOn == value) {
        return;
    }
    isOn = value;
    ToggleGroup* joined = group.Get();
    if (joined && joined->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // `isOn` is already the new value. Switching off the last toggle that is on finds none
        // left, so unless `AllowSwitchOff` is set it goes back on. When another toggle has just
        // gone on, AnyTogglesOn sees that one and this toggle may stay off.
        if (isOn || (!joined->AnyTogglesOn() && !joined->AllowSwitchOff)) {
            isOn = true;
            joined->NotifyToggleOn(*this, notify);
        }
    }
    // Before `::` name lookup skips the member of the same name, so the left side is the field and
    // the right side the enum.
    PlayEffect(ToggleTransition == ToggleTransition::None);
    if (notify) {
        // Gives the final state, which is true when the group has refused the switch-off.
        OnValueChanged.Raise(isOn);
    }
}

void Toggle::PlayEffect(bool instant) {
    if (korvel::Graphic* mark = Graphic.Get()) {
        mark->CrossFadeAlpha(isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    OnSubmit();
}

void Toggle::OnSubmit() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    SetIsOn(!isOn);
}

void ToggleGroup::Describe(Properties<ToggleGroup>& properties) {
    properties.Field("AllowSwitchOff", &ToggleGroup::AllowSwitchOff);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // Toggles register on every enable, so a second entry for the same one is refused.
    for (const Handle<Toggle>& known : toggles) {
        if (known.Get() == &toggle) {
            return;
        }
    }
    toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Dead handles are removed in the same pass.
    std::erase_if(toggles, [&](const Handle<Toggle>& known) { return !known || known.Get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Handle<Toggle>& toggle : toggles) {
        if (toggle && toggle->IsOn()) {
            on.push_back(toggle.Get());
        }
    }
    return on;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Works on a copy, because listeners called by SetIsOn may add or remove toggles and
    // invalidate an iterator into `toggles`.
    const auto members = toggles;
    for (const Handle<Toggle>& other : members) {
        if (!other || other.Get() == &toggle) {
            continue;
        }
        if (notify) {
            other->SetIsOn(false);
        } else {
            other->SetIsOnWithoutNotify(false);
        }
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = AllowSwitchOff;
    // Lifted for the loop; otherwise Toggle::Set would turn the last toggle back on. The former
    // setting is restored at the end.
    AllowSwitchOff = true;
    const auto members = toggles;
    for (const Handle<Toggle>& toggle : members) {
        if (!toggle) {
            continue;
        }
        if (notify) {
            toggle->SetIsOn(false);
        } else {
            toggle->SetIsOnWithoutNotify(false);
        }
    }
    AllowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    std::erase_if(toggles, [](const Handle<Toggle>& toggle) { return !toggle; });
    if (!AllowSwitchOff && !AnyTogglesOn() && !toggles.empty()) {
        // The first registered toggle is chosen, and since none was on, this call does change it
        // and raises its event.
        toggles.front()->SetIsOn(true);
        NotifyToggleOn(*toggles.front());
    }
    const auto on = ActiveToggles();
    // If several are on, the one registered first stays on.
    if (on.size() > 1) {
        NotifyToggleOn(*on.front());
    }
}

} // namespace korvel
