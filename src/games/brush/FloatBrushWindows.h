#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "games/brush/FloatBrushType.h"

#include <array>
#include <string>
#include <vector>

namespace korvel {
class Button;
class GameObject;
class InputField;
class Label;
class Slider;
class Task;
} // namespace korvel

namespace Korvel {

class FloatBrushUI;
class FloatBrushSaveUIElement;

/// The six shape buttons; the current shape's button is the one not interactable.
class FloatBrushBrushWindow final : public korvel::Component {
public:
    static void Describe(korvel::Properties<FloatBrushBrushWindow>& properties);

    korvel::Event<FloatBrushType> BrushClicked;
    korvel::Event<> BackClicked;

    korvel::Handle<korvel::Button> BackButton, CapsuleButton, TorusButton, CubeButton, FlowerButton,
        GearButton, StarButton;

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    std::array<korvel::Button*, 6> shapeButtons() const;
    void showChosen(FloatBrushType type);

    korvel::Handle<FloatBrushUI> floatBrushUI;
};

/// The metallic and smoothness sliders; they start at 0.01 and 0.5 the first time it is shown.
class FloatBrushMaterialWindow final : public korvel::Component {
public:
    static void Describe(korvel::Properties<FloatBrushMaterialWindow>& properties);

    korvel::Event<> BackClicked;
    korvel::Event<float> MetallicChanged;
    korvel::Event<float> SmoothnessChanged;

    korvel::Handle<korvel::Button> BackButton;
    korvel::Handle<korvel::Slider> MetallicSlider, SmoothnessSlider;
    korvel::Handle<korvel::Label> MetallicTitle, SmoothnessTitle;

protected:
    void OnStart() override;
};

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

/// The saved drawings, listed afresh from the drawings' folder each time it opens.
class FloatBrushLoadWindow final : public korvel::Component {
public:
    static void Describe(korvel::Properties<FloatBrushLoadWindow>& properties);

    korvel::Event<> BackClicked;
    korvel::Event<const std::string&> LoadClicked;
    korvel::Event<const std::string&> DeleteClicked;

    korvel::Handle<korvel::Button> BackButton;
    korvel::Handle<korvel::GameObject> ListParent;

    std::size_t EntryCount() const { return savedDrawings.size(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    std::vector<korvel::Handle<FloatBrushSaveUIElement>> savedDrawings;
};

/// One saved drawing in the load window: its name, a load and a delete button.
class FloatBrushSaveUIElement final : public korvel::Component {
public:
    static void Describe(korvel::Properties<FloatBrushSaveUIElement>& properties);

    korvel::Event<const std::string&> LoadClicked;
    korvel::Event<FloatBrushSaveUIElement&, const std::string&> DeleteClicked;

    korvel::Handle<korvel::Button> LoadButton, DeleteButton;
    korvel::Handle<korvel::Label> NameText;

    /// The drawing's name: the path's file name without its extension.
    std::string Name;

    void Init(const std::string& path);
    const std::string& FilePath() const { return filepath; }

private:
    std::string filepath;
};

} // namespace Korvel
