#pragma once

#include "base/Json.h"
#include "base/Result.h"
#include "client/models/Account.h"
#include "client/models/Campaign.h"

#include <string>
#include <string_view>

/// The JSON form of the campaign model, for the backend's answers, stored files and media
/// metadata.
///
/// Reading matches each key to a member exactly, else ignoring letter case, and ignores keys that
/// match nothing; a missing key keeps the default, null empties a text, record or list. Triggers,
/// content items and prizes are read as the kind their discriminator names ("behavior", "type"),
/// and a kind this version does not know reads as a missing element without failing the document.
/// A failure names `source` (a file or address), the member and the reason.
///
/// Writing gives compact JSON. Triggers have their own form: lower-cased keys, null members left
/// out, the kind's members in a "config" object. Prizes are written with "Name" and a "Config"
/// object and no discriminator, and loop times as text with two decimals: the back office and
/// stored files expect these forms.
namespace KorvelLibrary::Converters {

korvel::Result<Models::Ref<Models::Campaign>> ReadCampaign(std::string_view text, std::string_view source);
/// A JSON array of campaigns (missing elements for null entries); null reads as a missing list.
korvel::Result<Models::List<Models::Campaign>> ReadCampaignList(std::string_view text,
                                                                std::string_view source);
korvel::Result<Models::List<Models::SummaryCampaign>> ReadSummaryCampaigns(std::string_view text,
                                                                           std::string_view source);
korvel::Result<Models::Ref<Models::AuthenticationResponse>>
ReadAuthenticationResponse(std::string_view text, std::string_view source);
korvel::Result<Models::Ref<Models::PresignedUrl>> ReadPresignedUrl(std::string_view text,
                                                                   std::string_view source);
/// A trigger in either form, the backend's or a trigger file's; a kind it does not know reads as
/// a missing trigger.
korvel::Result<Models::Ref<Models::Trigger>> ReadTrigger(std::string_view text, std::string_view source);
korvel::Result<Models::Ref<Models::PresentationInfo>> ReadPresentationInfo(std::string_view text,
                                                                           std::string_view source);

/// The same from parsed JSON, for records inside other documents. They consume `json`: its texts
/// are moved into the records.
korvel::Result<Models::Ref<Models::Campaign>> ReadCampaign(korvel::Json& json, std::string_view source);
korvel::Result<Models::Ref<Models::Trigger>> ReadTrigger(korvel::Json& json, std::string_view source);
korvel::Result<Models::Ref<Models::PresentationInfo>> ReadPresentationInfo(korvel::Json& json,
                                                                           std::string_view source);

/// Compact JSON; "null" for a missing record.
std::string WriteCampaign(const Models::Ref<Models::Campaign>& campaign);
std::string WriteTrigger(const Models::Ref<Models::Trigger>& trigger);
std::string WritePresentationInfo(const Models::Ref<Models::PresentationInfo>& presentation);

void WriteCampaign(const Models::Ref<Models::Campaign>& campaign, korvel::Json& out);
void WriteTrigger(const Models::Ref<Models::Trigger>& trigger, korvel::Json& out);
void WritePresentationInfo(const Models::Ref<Models::PresentationInfo>& presentation, korvel::Json& out);

} // namespace KorvelLibrary::Converters

namespace KorvelLibrary::Helpers::ObjectHelper {

/// A deep copy through the JSON form: written, then read back. Defined for Campaign, Trigger and
/// PresentationInfo. A trigger passes through the trigger writer and reader, so prizes, which
/// their writer leaves without a discriminator, come back as missing elements.
template <class T>
korvel::Result<Models::Ref<T>> CloneBySerialization(const Models::Ref<T>& source);

} // namespace KorvelLibrary::Helpers::ObjectHelper
