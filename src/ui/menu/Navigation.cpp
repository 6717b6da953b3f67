/*
 * Keeps the tab bar and header in step with the view on display. OnStart fills the three fixed tab
 * labels, and each UpdateView call then repaints the tabs, picks the header text and switches the
 * whole object on or off. The previous view is not remembered, so views can follow each other in
 * any order. A label or image that is not set is skipped.
 */
#include "ui/menu/Navigation.h"

#include "client/Config.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/scene/GameObject.h"
#include "services/localization/Localization.h"

namespace Korvel {
namespace {

std::string Text(std::string_view key) {
    return Utils::Localization::GetString(key);
}

} // namespace

void Navigation::Describe(korvel::Properties<Navigation>& properties) {
    properties.Field("discoverText", &Navigation::discoverText);
    properties.Field("settingsText", &Navigation::settingsText);
    properties.Field("extrasText", &Navigation::extrasText);
    properties.Field("headerText", &Navigation::headerText);
    properties.Field("discoverImage", &Navigation::discoverImage);
    properties.Field("settingsImage", &Navigation::settingsImage);
    properties.Field("extrasImage", &Navigation::extrasImage);
    properties.Field("discoverOnSprite", &Navigation::discoverOnSprite);
    properties.Field("discoverOffSprite", &Navigation::discoverOffSprite);
    properties.Field("settingsOnSprite", &Navigation::settingsOnSprite);
    properties.Field("settingsOffSprite", &Navigation::settingsOffSprite);
    properties.Field("extrasOnSprite", &Navigation::extrasOnSprite);
    properties.Field("extrasOffSprite", &Navigation::extrasOffSprite);
}

// These keys are the same ones UpdateView uses for the headers of the matching screens, so a tab
// and its screen's title read alike. The header itself depends on the view and is left to
// UpdateView.
void Navigation::OnStart() {
    if (discoverText) {
        discoverText->SetText(Text("Navigation.Discover"));
    }
    if (settingsText) {
        settingsText->SetText(Text("Settings.Header"));
    }
    if (extrasText) {
        extrasText->SetText(Text("Missions.Header"));
    }
}

void Navigation::UpdateView(ViewType viewType) {
    struct Tab {
        korvel::Label* text;
        korvel::UiImage* image;
        const std::shared_ptr<korvel::Sprite>& on;
        const std::shared_ptr<korvel::Sprite>& off;
    };
    const Tab discover{discoverText.Get(), discoverImage.Get(), discoverOnSprite, discoverOffSprite};
    const Tab settings{settingsText.Get(), settingsImage.Get(), settingsOnSprite, settingsOffSprite};
    const Tab extras{extrasText.Get(), extrasImage.Get(), extrasOnSprite, extrasOffSprite};
    // Each tab goes back to its off look first; otherwise the tab lit by an earlier call would
    // stay lit beside the new one.
    for (const Tab& tab : {discover, settings, extras}) {
        if (tab.image) {
            tab.image->Sprite = tab.off;
            tab.image->Color = Config::UIAppGrey;
        }
        if (tab.text) {
            tab.text->Color = Config::UIAppGrey;
        }
    }
    // Both stay null for a view that sets neither. The highlight pointer refers to the named tabs
    // above, which live to the end of the method, and not to the copies made for the loop.
    const char* header = nullptr;
    const Tab* highlighted = nullptr;
    switch (viewType) {
    case ViewType::Scanning:
    case ViewType::CaptureViewer:
        gameObject().SetActive(false);
        break;
    case ViewType::CampaignChoice:
    case ViewType::CampaignContent:
        header = "Navigation.Discover";
        highlighted = &discover;
        gameObject().SetActive(true);
        break;
    // No tab belongs to the gallery, so it gets a header while all three tabs stay grey.
    case ViewType::Gallery:
        header = "Gallery.Header";
        gameObject().SetActive(true);
        break;
    case ViewType::Settings:
        header = "Settings.Header";
        highlighted = &settings;
        gameObject().SetActive(true);
        break;
    case ViewType::Missions:
        header = "Missions.Header";
        highlighted = &extras;
        gameObject().SetActive(true);
        break;
    // Any other view keeps the current header and visibility, though the loop has already greyed
    // the tabs.
    default:
        break;
    }
    if (highlighted) {
        if (highlighted->image) {
            highlighted->image->Sprite = highlighted->on;
            highlighted->image->Color = Config::UIAppHighlight;
        }
        if (highlighted->text) {
            highlighted->text->Color = Config::UIAppHighlight;
        }
    }
    if (header && headerText) {
        headerText->SetText(Text(header));
    }
}

} // namespace Korvel
