#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <string>
#include <vector>

namespace korvel {
class Button;
class GameObject;
class Label;
} // namespace korvel

namespace Korvel {

class FloatBrushSaveUIElement;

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
