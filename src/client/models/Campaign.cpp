/*
 * Copies campaign records and derives the access method from a security value. Cloning runs
 * top-down: a campaign clones its triggers, competitions and presentation, and the presentation
 * clones its objects with their triggers.
 */
#include "client/models/Campaign.h"

#include "client/validation/Extensions.h"

namespace KorvelLibrary::Models {

void SecurityMethod::SetValue(String newValue) {
    value = std::move(newValue);
    // Reads the member, since newValue has been moved from. The length bounds also keep out the
    // empty text, which IsOnlyNumeric accepts: "1234" gives "pin", "123" and "1234567" give
    // "password".
    const bool pin = value && value->size() >= 4 && value->size() <= 6 && Validation::IsOnlyNumeric(value);
    method = pin ? "pin" : "password";
}

Ref<PresentationObject> PresentationObject::Clone() const {
    auto copy = std::make_shared<PresentationObject>(*this);
    if (Trigger) {
        copy->Trigger = Trigger->Clone();
    }
    return copy;
}

Ref<PresentationInfo> PresentationInfo::Clone() const {
    auto copy = std::make_shared<PresentationInfo>(*this);
    copy->PresentationObjects = CloneEach(PresentationObjects);
    return copy;
}

String Campaign::AuthenticationMethod() const {
    return SecurityMethod ? SecurityMethod->Method() : String();
}

Ref<Campaign> Campaign::Clone() const {
    auto copy = std::make_shared<Campaign>(*this);
    copy->Triggers = CloneEach(Triggers);
    copy->Competitions = CloneEach(Competitions);
    if (PresentationInfo) {
        // The security method gets no such step, so SetValue through the copy also changes the
        // original.
        copy->PresentationInfo = PresentationInfo->Clone();
    }
    return copy;
}

std::string NameOf(CampaignVisibility visibility) {
    switch (visibility) {
    case CampaignVisibility::Featured:
        return "Featured";
    case CampaignVisibility::Promoted:
        return "Promoted";
    }
    return std::to_string(static_cast<int>(visibility));
}

} // namespace KorvelLibrary::Models
