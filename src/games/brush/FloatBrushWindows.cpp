/*
 * Holds the behaviour of the panel's four sub-windows: shape, material, save and load. Each wires
 * its controls in OnStart and reports what the user does through its own events, leaving the work
 * on the drawing to whoever subscribes. The shape window also looks up the FloatBrushUI above it,
 * to show the current shape when it opens. The save window runs a timed swap of button and icon,
 * and the load window makes its entries on enabling and destroys them on disabling.
 */
#include "games/brush/FloatBrushWindows.h"

#include "base/Log.h"
#include "client/Config.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/controls/InputField.h"
#include "engine/gui/controls/Slider.h"
#include "engine/gui/graphics/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Task.h"
#include "engine/scene/Transform.h"
#include "games/brush/FloatBrushUI.h"
#include "services/localization/Localization.h"
#include "services/storage/LocalStorage.h"
#include "services/utils/StringTools.h"

namespace Korvel {

namespace {

/// Makes `button` raise `event` (a window's Back) when clicked.
void Forward(korvel::Component* owner, const korvel::Handle<korvel::Button>& button, korvel::Event<>& event) {
    // The event is captured by reference and so must live as long as the subscription; the callers
    // here pass an event that is a member of the owner.
    if (button) {
        button->OnClick.Subscribe(owner, [&event] { event.Raise(); });
    }
}

} // namespace

void FloatBrushBrushWindow::Describe(korvel::Properties<FloatBrushBrushWindow>& properties) {
    properties.Field("BackButton", &FloatBrushBrushWindow::BackButton);
    properties.Field("CapsuleButton", &FloatBrushBrushWindow::CapsuleButton);
    properties.Field("TorusButton", &FloatBrushBrushWindow::TorusButton);
    properties.Field("CubeButton", &FloatBrushBrushWindow::CubeButton);
    properties.Field("FlowerButton", &FloatBrushBrushWindow::FlowerButton);
    properties.Field("GearButton", &FloatBrushBrushWindow::GearButton);
    properties.Field("StarButton", &FloatBrushBrushWindow::StarButton);
}

// The order must follow the numbers of FloatBrushType, from Capsule at 0 to Star at 5, because the
// callers use the index as the type. Unwired buttons stay in the array as null, so the others keep
// their index.
std::array<korvel::Button*, 6> FloatBrushBrushWindow::shapeButtons() const {
    return {CapsuleButton.Get(), TorusButton.Get(), CubeButton.Get(),
            FlowerButton.Get(),  GearButton.Get(),  StarButton.Get()};
}

void FloatBrushBrushWindow::OnStart() {
    Forward(this, BackButton, BackClicked);
    const auto buttons = shapeButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]) {
            // Index 3 gives Flower, for example. The handler captures the type by value, since the
            // loop's index is gone by the time of a click.
            const auto type = static_cast<FloatBrushType>(i);
            buttons[i]->OnClick.Subscribe(this, [this, type] {
                showChosen(type);
                BrushClicked.Raise(type);
            });
        }
    }
}

// The panel is looked up once and then kept. Reading its shape at each opening keeps the marked
// button in line with the setting; with no panel found, the buttons stay as they are.
void FloatBrushBrushWindow::OnEnable() {
    if (!floatBrushUI) {
        floatBrushUI = gameObject().GetComponentInParent<FloatBrushUI>();
    }
    if (floatBrushUI) {
        showChosen(floatBrushUI->GetCurrentBrush());
    }
}

void FloatBrushBrushWindow::showChosen(FloatBrushType type) {
    const auto buttons = shapeButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]) {
            // The chosen shape is the one button that cannot be clicked: for Torus, button 1 is
            // disabled and the others are enabled, which also frees the one chosen before.
            buttons[i]->SetInteractable(static_cast<int>(i) != static_cast<int>(type));
        }
    }
}

void FloatBrushMaterialWindow::Describe(korvel::Properties<FloatBrushMaterialWindow>& properties) {
    properties.Field("BackButton", &FloatBrushMaterialWindow::BackButton);
    properties.Field("MetallicSlider", &FloatBrushMaterialWindow::MetallicSlider);
    properties.Field("SmoothnessSlider", &FloatBrushMaterialWindow::SmoothnessSlider);
    properties.Field("MetallicTitle", &FloatBrushMaterialWindow::MetallicTitle);
    properties.Field("SmoothnessTitle", &FloatBrushMaterialWindow::SmoothnessTitle);
}

// Each slider is subscribed before it gets its start value, so that a change raised by SetValue is
// passed on as well.
void FloatBrushMaterialWindow::OnStart() {
    Forward(this, BackButton, BackClicked);
    if (MetallicSlider) {
        MetallicSlider->OnValueChanged.Subscribe(this, [this](float value) { MetallicChanged.Raise(value); });
        MetallicSlider->SetValue(0.01f);
    }
    if (SmoothnessSlider) {
        SmoothnessSlider->OnValueChanged.Subscribe(this,
                                                   [this](float value) { SmoothnessChanged.Raise(value); });
        SmoothnessSlider->SetValue(0.5f);
    }
    if (MetallicTitle) {
        MetallicTitle->SetText(Utils::Localization::GetString("FloatBrush.MetallicTitle"));
    }
    if (SmoothnessTitle) {
        SmoothnessTitle->SetText(Utils::Localization::GetString("FloatBrush.SmoothnessTitle"));
    }
}

void FloatBrushSaveWindow::Describe(korvel::Properties<FloatBrushSaveWindow>& properties) {
    properties.Field("NameField", &FloatBrushSaveWindow::NameField);
    properties.Field("PlaceHolderText", &FloatBrushSaveWindow::PlaceHolderText);
    properties.Field("SaveButton", &FloatBrushSaveWindow::SaveButton);
    properties.Field("BackButton", &FloatBrushSaveWindow::BackButton);
    properties.Field("SavedIcon", &FloatBrushSaveWindow::SavedIcon);
}

// Rejects an empty name and both kinds of path separator on every platform; a name such as "tree
// 2" passes.
bool FloatBrushSaveWindow::IsSaveName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos;
}

void FloatBrushSaveWindow::OnStart() {
    if (SaveButton) {
        SaveButton->OnClick.Subscribe(this, [this] { onSave(); });
        // Covers the text already in the field at start; later edits go through the OnValueChanged
        // handler. Without a name field the button stays disabled.
        SaveButton->SetInteractable(NameField && IsSaveName(NameField->GetText()));
    }
    Forward(this, BackButton, BackClicked);
    if (NameField) {
        NameField->OnValueChanged.Subscribe(this, [this](const std::string& name) {
            if (SaveButton) {
                SaveButton->SetInteractable(IsSaveName(name));
            }
        });
    }
    if (PlaceHolderText) {
        PlaceHolderText->SetText(Utils::Localization::GetString("FloatBrush.EnterSaveName"));
    }
}

void FloatBrushSaveWindow::onSave() {
    // Checked again here, so that SaveClicked is only raised with a valid name, whatever state the
    // button is in.
    if (!NameField || !IsSaveName(NameField->GetText())) {
        return;
    }
    SaveClicked.Raise(NameField->GetText());
    if (SavedIcon) {
        SavedIcon->SetActive(true);
    }
    if (SaveButton) {
        SaveButton->gameObject().SetActive(false);
    }
    // Must come before startReset, as it would stop the new task too. It ends the wait begun on
    // opening or by an earlier save, so the icon gets its full 2 seconds.
    StopAllTasks();
    startReset();
}

// If the window was closed while the icon was showing, this brings the button back 2 seconds after
// reopening at the latest.
void FloatBrushSaveWindow::OnEnable() {
    startReset();
}

void FloatBrushSaveWindow::startReset() {
    StartTask(resetTask());
}

korvel::Task FloatBrushSaveWindow::resetTask() {
    co_await korvel::WaitSeconds(2);
    // The handles are tested after the wait, not before it, because the objects may have gone in
    // the meantime.
    if (SaveButton) {
        SaveButton->gameObject().SetActive(true);
    }
    if (SavedIcon) {
        SavedIcon->SetActive(false);
    }
}

void FloatBrushLoadWindow::Describe(korvel::Properties<FloatBrushLoadWindow>& properties) {
    properties.Field("BackButton", &FloatBrushLoadWindow::BackButton);
    properties.Field("ListParent", &FloatBrushLoadWindow::ListParent);
}

void FloatBrushLoadWindow::OnStart() {
    Forward(this, BackButton, BackClicked);
}

// Builds the list from the paths in storage at each opening, relying on OnDisable to have emptied
// it. Entries go under ListParent, or directly under the window if that is not wired.
void FloatBrushLoadWindow::OnEnable() {
    for (const std::string& path : LocalStorage::GetSavedFloatBrushPaths()) {
        auto created = korvel::Resources::Instantiate(Config::SavedFloatBrushUIElementResourcePath,
                                                      ListParent ? &ListParent->transform() : &transform());
        if (!created) {
            korvel::Log::Error("A saved drawing's entry: {}", created.Error());
            return;
        }
        (*created)->transform().SetLocalScale(korvel::Vector3(1));
        auto* entry = (*created)->GetComponent<FloatBrushSaveUIElement>();
        if (!entry) {
            korvel::Log::Error("The saved drawing's entry template has no FloatBrushSaveUIElement");
            // The object made from the template is not in savedDrawings yet, so OnDisable would
            // not find it; it has to be destroyed here.
            GetScene().Destroy(*created);
            return;
        }
        entry->Init(path);
        entry->DeleteClicked.Subscribe(this, [this](FloatBrushSaveUIElement& element,
                                                    const std::string& file) {
            // Raised before the entry is destroyed, as the path passed on is the entry's own
            // string.
            DeleteClicked.Raise(file);
            // Finds the entry by identity, not by path, and takes out its handle, so EntryCount
            // drops at once.
            std::erase_if(savedDrawings, [&element](const auto& handle) { return handle.Get() == &element; });
            GetScene().Destroy(&element.gameObject());
        });
        entry->LoadClicked.Subscribe(this, [this](const std::string& file) { LoadClicked.Raise(file); });
        savedDrawings.emplace_back(entry);
    }
}

void FloatBrushLoadWindow::OnDisable() {
    for (const auto& entry : savedDrawings) {
        if (entry) {
            GetScene().Destroy(&entry->gameObject());
        }
    }
    // Without this, the next opening would add its entries behind the old handles and EntryCount
    // would be too high.
    savedDrawings.clear();
}

void FloatBrushSaveUIElement::Describe(korvel::Properties<FloatBrushSaveUIElement>& properties) {
    properties.Field("LoadButton", &FloatBrushSaveUIElement::LoadButton);
    properties.Field("DeleteButton", &FloatBrushSaveUIElement::DeleteButton);
    properties.Field("NameText", &FloatBrushSaveUIElement::NameText);
}

// The window calls this before it subscribes to the entry and lists it. The label shows only the
// short name, while both events carry the full path.
void FloatBrushSaveUIElement::Init(const std::string& path) {
    filepath = path;
    Name = Utils::StringTools::RemoveExtension(Utils::StringTools::GetFilenameFromPath(path));
    if (NameText) {
        NameText->SetText(Name);
    }
    if (LoadButton) {
        LoadButton->OnClick.Subscribe(this, [this] { LoadClicked.Raise(filepath); });
    }
    if (DeleteButton) {
        // Passes the entry along with the path, so the window knows which object to remove from
        // its list.
        DeleteButton->OnClick.Subscribe(this, [this] { DeleteClicked.Raise(*this, filepath); });
    }
}

} // namespace Korvel
