#pragma once

#include "base/Event.h"
#include "engine/gui/controls/Selectable.h"

#include <vector>

namespace korvel {

class ToggleGroup;

KORVEL_ENUM(ToggleTransition, None = 0, Fade = 1)

/// An on/off control: a click flips it, `Graphic` (the check mark) shows while it is on, and
/// `OnValueChanged` tells the new value. In a group, turning one on turns the others off.
class Toggle final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    static void Describe(Properties<Toggle>& properties);

    korvel::ToggleTransition ToggleTransition = korvel::ToggleTransition::Fade;
    /// Shown while on (its alpha fades).
    Handle<korvel::Graphic> Graphic;
    Event<bool> OnValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* Group() const { return group.Get(); }
    /// Joins `newGroup` (null: none), leaving the old one.
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void PlayEffect(bool instant);

    bool isOn = true;
    Handle<ToggleGroup> group;
};

/// Keeps at most one of its toggles on (exactly one unless `AllowSwitchOff`).
class ToggleGroup final : public Component {
public:
    static void Describe(Properties<ToggleGroup>& properties);

    bool AllowSwitchOff = false;

    bool AnyTogglesOn() const;
    /// The toggles that are on.
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    /// For toggles: `toggle` went on; the others go off.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    /// Turns one on when none is and switching off is not allowed; keeps only one on.
    void EnsureValidState();

protected:
    void OnStart() override { EnsureValidState(); }

private:
    std::vector<Handle<Toggle>> toggles;
};

} // namespace korvel
