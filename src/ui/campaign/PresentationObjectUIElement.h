#pragma once

#include "client/models/Campaign.h"
#include "engine/scene/Handle.h"
#include "widgets/UIButton.h"

namespace korvel {
class Label;
}

namespace Korvel {

class PresentationUIImage;

/// One trigger a campaign offers without scanning: its picture and name. A tap broadcasts
/// [presentationInfo, presentationObject]; elements carry the action LoadTrigger.
class PresentationObjectUIElement final : public UIButton {
public:
    static void Describe(korvel::Properties<PresentationObjectUIElement>& properties);

    void SetData(const KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationInfo>& presInfo,
                 const KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationObject>& presObject);
    void OnClick() override;

    const KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationObject>& PresentationObject() const {
        return presentationObject;
    }

    /// May be absent.
    korvel::Handle<korvel::Label> nameText;
    korvel::Handle<PresentationUIImage> assetImage;

private:
    KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationObject> presentationObject;
    KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationInfo> presentationInfo;
};

} // namespace Korvel
