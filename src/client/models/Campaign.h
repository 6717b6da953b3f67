#pragma once

#include "client/models/Competition.h"
#include "client/models/Nullable.h"
#include "client/models/Trigger.h"

#include <string>

namespace KorvelLibrary::Models {

/// A company of the back office. All members are read-only by convention.
class Company {
public:
    String Id;
    String Name;
    bool Assigned = false;
};

/// The access gate of a campaign: a PIN code or a password.
class SecurityMethod {
public:
    /// "pin" when the value is 4, 5 or 6 digits, "password" otherwise (null included); missing
    /// until a value is set.
    const String& Method() const { return method; }
    const String& Value() const { return value; }
    void SetValue(String newValue);

private:
    String method;
    String value;
};

/// One item that a campaign page offers.
class PresentationObject {
public:
    String Name;
    String ImageUrl;
    /// The trigger that opening the item loads.
    Ref<Models::Trigger> Trigger;
    /// A copy with a copy of the trigger.
    Ref<PresentationObject> Clone() const;
};

/// How a campaign is presented in the menu.
class PresentationInfo {
public:
    String Name;
    String Description;
    String ShortDescription;
    String ImageUrl;
    List<PresentationObject> PresentationObjects = NewList<PresentationObject>();
    /// A copy with copies of the presentation objects.
    Ref<PresentationInfo> Clone() const;
};

/// One campaign document.
class Campaign {
public:
    /// Read-only by convention.
    String Id;
    /// Used inside the client library only.
    Ref<Models::Company> Company;
    String Name;
    /// Read-only by convention.
    OptionalDateTime CreatedDate;
    OptionalDateTime UpdatedDate;
    List<Trigger> Triggers = NewList<Trigger>();
    List<Competition> Competitions = NewList<Competition>();
    /// Loading one of the campaign's triggers saves its presentation for the user.
    bool CanBeSaved = false;
    Ref<Models::SecurityMethod> SecurityMethod;
    Ref<Models::PresentationInfo> PresentationInfo;
    OptionalDateTime PublishStartDate;
    OptionalDateTime PublishEndDate;

    /// The security method's method, or missing without one. Never read from or written to JSON.
    String AuthenticationMethod() const;

    /// A copy of every member with copies of the triggers, competitions and presentation; the
    /// company and security method are shared with this record.
    Ref<Campaign> Clone() const;
};

/// A short campaign record of a campaign list. Read-only by convention.
class SummaryCampaign {
public:
    String Id;
    String Name;
    OptionalDateTime CreatedDate;
    OptionalDateTime UpdatedDate;
    int NumberOfTriggers = 0;
    int NumberOfContentItems = 0;
    String ThumbnailUrl;
};

/// Which campaigns the dashboard lists; the lower-cased name is a segment of the list request.
enum class CampaignVisibility { Featured = 0, Promoted = 1 };

/// "Featured" or "Promoted" (the number for any other value).
std::string NameOf(CampaignVisibility visibility);

} // namespace KorvelLibrary::Models
