#pragma once

#include "client/models/Campaign.h"
#include "contracts/ScreenEnums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "ui/menu/IAppUIView.h"

#include <string>

namespace korvel {
class GameObject;
class Label;
class RectTransform;
class ScrollRect;
} // namespace korvel

namespace Korvel {

class PresentationObjectList;
class PresentationUIImage;

/// One campaign's page: its picture, name and descriptions, and one element per trigger it offers
/// to load without scanning. The delete button is there only for a campaign of the saved block.
class ContentPageUIView final : public korvel::Component, public IAppUIView {
public:
    using PresentationRef = KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationInfo>;

    static void Describe(korvel::Properties<ContentPageUIView>& properties);

    /// Shows the page scrolled to its top.
    void Show() override;
    void Hide() override;
    void SetData(const PresentationRef& presInfo, ContentCategory category);
    const PresentationRef& GetCurrentPresentationInfo() const { return currentPresentationInfo; }

    korvel::Handle<korvel::GameObject> deleteButton;
    /// The element template (a resource path).
    std::string contentUiElementPrefab;
    korvel::Handle<PresentationObjectList> contentListHolder;
    korvel::Handle<PresentationUIImage> topImage;
    korvel::Handle<korvel::Label> shortDescriptionText;
    korvel::Handle<korvel::Label> headerText;
    korvel::Handle<korvel::Label> descriptionText;
    korvel::Handle<korvel::RectTransform> textParent;

protected:
    void OnCreate() override;

private:
    korvel::Handle<korvel::ScrollRect> scrollRect;
    PresentationRef currentPresentationInfo;
};

} // namespace Korvel
