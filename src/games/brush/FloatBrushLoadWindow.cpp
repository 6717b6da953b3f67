/*
 * Builds one entry object per saved drawing path while the window is enabled and destroys them
 * when it is disabled. Each entry keeps its own path and raises it with its load and delete
 * events; the window raises these again as its own, so a listener subscribes to the window once
 * and not to entries that come and go. The handles in savedDrawings join the two halves: enabling
 * fills the list, a delete takes one out, and disabling destroys what is left.
 */
#include "games/brush/FloatBrushLoadWindow.h"

#include "base/Log.h"
#include "client/Config.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/graphics/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "games/brush/WindowButtons.h"
#include "services/storage/LocalStorage.h"
#include "services/utils/StringTools.h"

namespace Korvel {

void FloatBrushLoadWindow::Describe(korvel::Properties<FloatBrushLoadWindow>& properties) {
    properties.Field("BackButton", &FloatBrushLoadWindow::BackButton);
    properties.Field("ListParent", &FloatBrushLoadWindow::ListParent);
}

void FloatBrushLoadWindow::OnStart() {
    ForwardClicks(this, BackButton, BackClicked);
}

// A failure ends the loop, not just the one entry, since all entries come from the same template;
// those already listed stay usable.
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
            GetScene().Destroy(*created);
            return;
        }
        entry->Init(path);
        entry->DeleteClicked.Subscribe(this, [this](FloatBrushSaveUIElement& element,
                                                    const std::string& file) {
            // Listeners get the path first, while the entry that holds the string still exists.
            // The handle then leaves the list before its object is destroyed.
            DeleteClicked.Raise(file);
            std::erase_if(savedDrawings, [&element](const auto& handle) { return handle.Get() == &element; });
            GetScene().Destroy(&element.gameObject());
        });
        entry->LoadClicked.Subscribe(this, [this](const std::string& file) { LoadClicked.Raise(file); });
        savedDrawings.emplace_back(entry);
    }
}

void FloatBrushLoadWindow::OnDisable() {
    for (const auto& entry : savedDrawings) {
        // An entry whose object is already gone leaves an empty handle, which is skipped.
        if (entry) {
            GetScene().Destroy(&entry->gameObject());
        }
    }
    savedDrawings.clear();
}

void FloatBrushSaveUIElement::Describe(korvel::Properties<FloatBrushSaveUIElement>& properties) {
    properties.Field("LoadButton", &FloatBrushSaveUIElement::LoadButton);
    properties.Field("DeleteButton", &FloatBrushSaveUIElement::DeleteButton);
    properties.Field("NameText", &FloatBrushSaveUIElement::NameText);
}

// The path is stored before the buttons are wired, as their handlers read filepath at the time of
// the click.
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
        DeleteButton->OnClick.Subscribe(this, [this] { DeleteClicked.Raise(*this, filepath); });
    }
}

} // namespace Korvel
