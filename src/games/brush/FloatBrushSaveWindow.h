#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <string>

namespace korvel {
class Button;
class GameObject;
class InputField;
class Label;
class Task;
} // namespace korvel

namespace Korvel {

/// The name field and its save button: a name must be non-empty and hold no slash or backslash.
/// After a save a tick shows for 2 seconds in place of the button.
class FloatBrushSaveWindow final : public korvel::Component {
public:
    static void Describe(korvel::Properties<FloatBrushSaveWindow>& properties);

    korvel::Event<const std::string&> SaveClicked;
    korvel::Event<> BackClicked;

    korvel::Handle<korvel::InputField> NameField;
    korvel::Handle<korvel::Label> PlaceHolderText;
    korvel::Handle<korvel::Button> SaveButton, BackButton;
    korvel::Handle<korvel::GameObject> SavedIcon;

    /// Whether a drawing may be saved under `name`.
    static bool IsSaveName(const std::string& name);

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void onSave();
    void startReset();
    korvel::Task resetTask();
};

} // namespace Korvel
