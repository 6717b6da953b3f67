// The menu's dashboard loading: the refresh chain (probe, promoted, featured, saved), the offline
// mode, the saved campaigns, deep links to a campaign's page and trigger loads from a page.

#include "base/Log.h"
#include "client/Config.h"
#include "client/KorvelClient.h"
#include "core/TheKorvel.h"
#include "core/content/ComparisonUtility.h"
#include "core/content/ContentController.h"
#include "platform/Http.h"
#include "platform/Locale.h"
#include "platform/phone/Device.h"
#include "services/localization/Localization.h"
#include "services/storage/LocalStorage.h"
#include "ui/campaign/ContentPageUIView.h"
#include "ui/dashboard/CampaignPageUIView.h"
#include "ui/menu/MenuController.h"
#include "widgets/PopupController.h"
#include "widgets/UILoaderAnimation.h"

#include <algorithm>

namespace Korvel {
namespace {

using KorvelLibrary::Models::CampaignVisibility;
using KorvelLibrary::Models::PresentationInfo;
using KorvelLibrary::Models::Ref;

/// Seconds a toast about the connection stays.
constexpr float NetworkToastSeconds = 4;
/// The probe gives up after this long: a host that does not answer counts as no connection.
constexpr double ProbeTimeoutSeconds = 10;

// Compares with the reference's own equality, not by name as SameNameIn does.
bool ShownIn(const std::vector<Ref<PresentationInfo>>& shown, const Ref<PresentationInfo>& info) {
    return std::find(shown.begin(), shown.end(), info) != shown.end();
}

// Matches by name, so different objects describing the same campaign count as one. Null entries in
// `shown` are skipped, but `info` itself must not be null. Names are optional, and two missing
// names are equal.
bool SameNameIn(const std::vector<Ref<PresentationInfo>>& shown, const Ref<PresentationInfo>& info) {
    return std::any_of(shown.begin(), shown.end(), [&](const Ref<PresentationInfo>& other) {
        return other && other->Name == info->Name;
    });
}

/// Whether any presentation object's trigger has an offline copy on the device.
bool HasOfflineData(const Ref<PresentationInfo>& info) {
    // One trigger with a stored copy is enough. Objects without a trigger, or whose trigger has no
    // identifier, cannot be looked up and are passed over.
    for (const auto& object : KorvelLibrary::Models::Present(info->PresentationObjects)) {
        if (object->Trigger && object->Trigger->Identifier &&
            LocalStorage::LoadTriggerData(*object->Trigger->Identifier)) {
            return true;
        }
    }
    return false;
}

} // namespace

// Null while the root is gone or has no client. Callers test the result and finish their own work:
// the refresh chain falls back to the saved campaigns, a deep link removes its loader.
KorvelLibrary::KorvelClient* MenuController::Client() const {
    const TheKorvel* root = theKorvel.Get();
    return root ? root->GetKorvelClient() : nullptr;
}

void MenuController::TakeContentController(ContentController* controller) {
    contentController = controller;
    if (Config::IncludeDashboard) {
        PrefetchPromoted();
    }
}

// Fetches the promoted list ahead of the first refresh. LoadPromoted either uses the stored result
// or, while `firstPromotedListDone` is still false, waits for the same event instead of sending a
// second request.
void MenuController::PrefetchPromoted() {
    KorvelLibrary::KorvelClient* client = Client();
    if (!client) {
        // No request will follow, so the prefetch counts as finished; otherwise LoadPromoted would
        // wait for it.
        firstPromotedListDone = true;
        return;
    }
    prefetchListener = std::make_unique<korvel::Mortal>();
    // Subscribed before the request goes out, so that the answer finds its listener.
    client->Campaign().PresentationInfoListUpdated.Subscribe(prefetchListener.get(),
                                                             [this](const PresentationList& answer) {
                                                                 if (answer) {
                                                                     firstInfoList = *answer;
                                                                 }
                                                                 // Set for a null answer too: `firstInfoList` then
                                                                 // stays empty, and LoadPromoted sends a request of
                                                                 // its own.
                                                                 firstPromotedListDone = true;
                                                                 // Featured lists arrive through the same event;
                                                                 // listening on would let one overwrite the stored
                                                                 // promoted list.
                                                                 prefetchListener.reset();
                                                             });
    // A request that was not sent brings no answer, so the listener and the flag are settled here.
    if (korvel::Status asked = client->Campaign().GetPresentationCampaigns(CampaignVisibility::Promoted);
        !asked) {
        korvel::Log::Warning("The promoted campaigns were not asked for: {}", asked.Error());
        prefetchListener.reset();
        firstPromotedListDone = true;
    }
}

// --- The refresh chain ---------------------------------------------------------------------------

void MenuController::OnCampaignPageRefresh() {
    if (refreshing) {
        return;
    }
    // Stays set across the asynchronous steps until LoadSavedContent clears it. Deep links and
    // trigger loads wait for that moment.
    refreshing = true;
    // Answers still due to an earlier chain must not advance this one. The prefetch listener is
    // kept, since LoadPromoted may depend on its request.
    DropListAnswers();
    if (CampaignPageView) {
        CampaignPageView->Clear();
    }
    StartTask(ProbeConnection(true));
}

void MenuController::DropListAnswers() {
    promotedListener.reset();
    featuredListener.reset();
}

// With `thenLoad` false the probe only updates the connection display; with true it also runs the
// rest of the refresh. An empty host URL skips the request and counts as connected.
korvel::Task MenuController::ProbeConnection(bool thenLoad) {
    bool available = true;
    const std::string& root = Config::Current().FileHostURL;
    if (!root.empty()) {
        korvel::HttpRequest request;
        request.url = root;
        request.timeoutSeconds = ProbeTimeoutSeconds;
        const std::shared_ptr<korvel::HttpTransfer> transfer = korvel::Http::Send(std::move(request));
        auto answered = korvel::WaitUntilDone(transfer);
        // The task is suspended here until the transfer is done. The local `transfer` keeps the
        // transfer alive, so its response can be read afterwards.
        co_await answered;
        // Any bytes at all, whatever the status, mean the host was reached.
        const korvel::HttpResponse& response = transfer->Response();
        // For example, a 404 with a 300-byte error page counts as connected, while a reply with no
        // bytes received and an empty body counts as no connection, even without a network error.
        available = !response.IsNetworkError() && (transfer->BytesReceived() > 0 || !response.body.empty());
    }
    // Runs before the loading, because it clears the problem text or stops the loader;
    // LoadPromoted then starts the loader, and later failures can put the text back.
    ApplyProbeResult(available);
    if (thenLoad && Config::IncludeDashboard) {
        if (available) {
            LoadPromoted();
        } else {
            LoadSavedContent(true);
        }
    }
}

void MenuController::ApplyProbeResult(bool available) {
    if (!CampaignPageView) {
        return;
    }
    if (available) {
        CampaignPageView->SetConnectionProblemText(false);
        return;
    }
    // The loader is stopped first, because stopping it removes the problem text set on the next
    // line.
    CampaignPageView->SetListLoadingAnimation(false);
    CampaignPageView->SetConnectionProblemText(true);
    PopupController::CreateNotificationPopup(Utils::Localization::GetString("Error.NetworkError"),
                                             NetworkToastSeconds, "", UIButton::ActionType::None, {});
}

// Takes one of three ways: a prefetched list is used at once, a prefetch without a result is
// waited for, and otherwise a new request is sent. All of them continue in OnPromotedAnswer.
void MenuController::LoadPromoted() {
    if (CampaignPageView) {
        CampaignPageView->SetListLoadingAnimation(true);
    }
    if (!firstInfoList.empty()) {
        // A copy is handed over because OnPromotedAnswer clears `firstInfoList` before it reads
        // the answer.
        auto answer = KorvelLibrary::Models::NewList<PresentationInfo>();
        *answer = firstInfoList;
        OnPromotedAnswer(answer);
        return;
    }
    KorvelLibrary::KorvelClient* client = Client();
    if (!client) {
        EndChainAfterFailedList();
        return;
    }
    promotedListener = std::make_unique<korvel::Mortal>();
    client->Campaign().PresentationInfoListUpdated.Subscribe(
        promotedListener.get(), [this](const PresentationList& answer) { OnPromotedAnswer(answer); });
    // While this is false, the subscription above is all that is needed: the prefetch's answer
    // raises the same event and reaches OnPromotedAnswer.
    if (firstPromotedListDone) {
        if (korvel::Status asked = client->Campaign().GetPresentationCampaigns(CampaignVisibility::Promoted);
            !asked) {
            korvel::Log::Warning("The promoted campaigns were not asked for: {}", asked.Error());
            EndChainAfterFailedList();
        }
    }
}

// Takes the list by value because it is sorted in place, which must not reorder the caller's
// answer.
void MenuController::AddValidPresentations(std::vector<PresentationRef> list, ContentCategory category) {
    std::string language = korvel::Locale::TwoLetterCodeFromName(korvel::Device::SystemLanguage());
    if (language.empty()) {
        language = "en";
    }
    // Sorts by name under the rules of the system language, with null entries last: {null, "Zoo",
    // "Ahoy"} becomes {"Ahoy", "Zoo", null}. Two nulls compare as equal, which keeps the ordering
    // consistent for the sort, and equal names keep the order of the answer.
    std::stable_sort(list.begin(), list.end(), [&](const PresentationRef& a, const PresentationRef& b) {
        if (!a || !b) {
            return static_cast<bool>(a) && !b;
        }
        return korvel::Locale::Collate(a->Name.value_or(""), b->Name.value_or(""), language) < 0;
    });
    for (const PresentationRef& info : list) {
        if (CampaignPageView && ComparisonUtility::IsValidPresentationInfo(info)) {
            CampaignPageView->AddPresentationToCategoryList(info, category, "");
        }
    }
}

void MenuController::OnPromotedAnswer(const PresentationList& answer) {
    // Must happen before LoadFeatured, whose answer comes through the same event and would
    // otherwise be handled here as a promoted list.
    promotedListener.reset();
    // The prefetched list serves a single refresh; later ones ask the backend again.
    firstInfoList.clear();
    // Null means failure and ends the chain. An empty list is a valid answer, and the chain goes
    // on to the featured campaigns.
    if (!answer) {
        EndChainAfterFailedList();
        return;
    }
    AddValidPresentations(*answer, ContentCategory::Promoted);
    LoadFeatured();
}

void MenuController::LoadFeatured() {
    KorvelLibrary::KorvelClient* client = Client();
    if (!client) {
        EndChainAfterFailedList();
        return;
    }
    featuredListener = std::make_unique<korvel::Mortal>();
    client->Campaign().PresentationInfoListUpdated.Subscribe(
        featuredListener.get(), [this](const PresentationList& answer) { OnFeaturedAnswer(answer); });
    if (korvel::Status asked = client->Campaign().GetPresentationCampaigns(CampaignVisibility::Featured);
        !asked) {
        korvel::Log::Warning("The featured campaigns were not asked for: {}", asked.Error());
        EndChainAfterFailedList();
    }
}

void MenuController::OnFeaturedAnswer(const PresentationList& answer) {
    // An empty answer has to bypass this test, since all_of is true for an empty range and the
    // chain would keep waiting.
    if (answer && !answer->empty() && CampaignPageView) {
        // The promoted answer arriving again (the start-up request's): keep waiting.
        const auto promoted = CampaignPageView->GetPromotedPresentationInfos();
        // With A and B shown as promoted, the answer {A, B} is ignored and the listener stays. {B,
        // C} is accepted because C is not among them.
        if (std::all_of(answer->begin(), answer->end(),
                        [&](const PresentationRef& info) { return ShownIn(promoted, info); })) {
            return;
        }
    }
    featuredListener.reset();
    if (!answer) {
        EndChainAfterFailedList();
        return;
    }
    AddValidPresentations(*answer, ContentCategory::Featured);
    // Reached only when both lists were answered. After an offline or failed chain it is not set,
    // so RefreshesOnNextOpening stays true until one chain gets this far.
    firstLoadDone = true;
    LoadSavedContent(false);
}

void MenuController::EndChainAfterFailedList() {
    // A late answer must not restart the chain once it has ended.
    DropListAnswers();
    LoadSavedContent(false);
    if (CampaignPageView) {
        // Set after LoadSavedContent, which stops the loader and thereby removes the text.
        CampaignPageView->SetConnectionProblemText(true);
    }
}

// Last step of the chain, whether the lists loaded, failed or were skipped for lack of a
// connection. The promoted and featured lists must be filled by now, because saved campaigns are
// checked against them.
void MenuController::LoadSavedContent(bool offline) {
    if (CampaignPageView) {
        const auto promoted = CampaignPageView->GetPromotedPresentationInfos();
        const auto featured = CampaignPageView->GetFeaturedPresentationInfos();
        for (const LocalStorage::SavedCampaign& saved :
             LocalStorage::GetSavedCampaigns(&ComparisonUtility::IsValidPresentationInfo)) {
            if (offline && !HasOfflineData(saved.presentation)) {
                continue;
            }
            // With "Harbor" promoted and "Harbor" and "Museum" saved, only "Museum" is added as
            // saved. Saved campaigns are not compared with each other.
            if (!SameNameIn(promoted, saved.presentation) && !SameNameIn(featured, saved.presentation)) {
                CampaignPageView->AddPresentationToCategoryList(saved.presentation, ContentCategory::Saved,
                                                                saved.campaignID);
            }
        }
        CampaignPageView->SetListLoadingAnimation(false);
        // Stopping the loader takes the connection-problem text away; offline, it stays.
        if (offline) {
            CampaignPageView->SetConnectionProblemText(true);
        }
    }
    // Cleared even without a campaign page, so that the tasks waiting for the chain go on and a
    // new refresh can start.
    refreshing = false;
}

// --- Saved campaigns -----------------------------------------------------------------------------

void MenuController::AddPresentationInfoToSavedContent(const std::shared_ptr<PresentationInfo>& presInfo,
                                                       const std::string& campaignID) {
    // Only the storage changes here; the dashboard lists the campaign after the reload that
    // `forceRefreshOnMenuClick` requests.
    if (campaignID.empty() || !ComparisonUtility::IsValidPresentationInfo(presInfo)) {
        return;
    }
    // A campaign saved already leaves a reload that another one asked for pending.
    const bool added = LocalStorage::AddIDTocampaignIDList(presInfo, campaignID);
    forceRefreshOnMenuClick = forceRefreshOnMenuClick || added;
}

void MenuController::RemoveCurrentPresentationFromSaved() {
    if (ContentPageView && CampaignPageView && ContentPageView->GetCurrentPresentationInfo()) {
        CampaignPageView->RemovePresentationFromSavedList(ContentPageView->GetCurrentPresentationInfo());
    }
}

// --- Deep links and trigger loads ----------------------------------------------------------------

ContentCategory MenuController::CategoryByName(const PresentationRef& presInfo) const {
    // Promoted is tested first and wins when a name is in both lists. Without a page, a
    // presentation or a match, the result is Saved.
    if (CampaignPageView && presInfo) {
        if (SameNameIn(CampaignPageView->GetPromotedPresentationInfos(), presInfo)) {
            return ContentCategory::Promoted;
        }
        if (SameNameIn(CampaignPageView->GetFeaturedPresentationInfos(), presInfo)) {
            return ContentCategory::Featured;
        }
    }
    return ContentCategory::Saved;
}

void MenuController::OpenMenuToPresentationInfo(const std::string& campaignID) {
    UILoaderAnimation::CreateFullscreenLoader();
    OpenDashboard();
    StartTask(OpenPresentationWhenLoaded(campaignID));
}

// Takes the ID by value, because the task outlives the call that started it and uses the ID after
// the wait.
korvel::Task MenuController::OpenPresentationWhenLoaded(std::string campaignID) {
    // CategoryByName needs the lists of a finished chain; opening earlier could file a promoted
    // campaign as saved.
    auto chainEnded = korvel::WaitUntil([this] { return !refreshing; });
    co_await chainEnded;
    KorvelLibrary::KorvelClient* client = Client();
    if (!client) {
        UILoaderAnimation::RemoveFullscreenLoader();
        co_return;
    }
    // Owns both subscriptions below, so whichever event comes first ends both. A newer deep link
    // replaces it and drops the handlers of the one before.
    presentationListener = std::make_unique<korvel::Mortal>();
    client->Campaign().PresentationInfoUpdated.Subscribe(
        presentationListener.get(), [this](const PresentationRef& presInfo) {
            presentationListener.reset();
            if (presInfo) {
                OpenCampaignPage(presInfo, CategoryByName(presInfo));
            } else {
                PopupController::CreateNotificationPopup(Utils::Localization::GetString("Error.ContentError"),
                                                         NetworkToastSeconds, "", UIButton::ActionType::None,
                                                         {});
            }
            UILoaderAnimation::RemoveFullscreenLoader();
        });
    // A failed request is not answered: the content controller takes the loader away, and the
    // user is told here.
    client->Connection().UnexpectedResult.Subscribe(
        presentationListener.get(),
        [this](const KorvelLibrary::Http::ApiResponse&, KorvelLibrary::Http::RequestTag tag) {
            // The event also reports failures of other requests; those must not end the wait for
            // this campaign.
            if (tag != KorvelLibrary::Clients::CampaignClient::PresentationRoute) {
                return;
            }
            presentationListener.reset();
            PopupController::CreateNotificationPopup(Utils::Localization::GetString("Error.ContentError"),
                                                     NetworkToastSeconds, "", UIButton::ActionType::None, {});
        });
    // Without a request neither event will come, so the listener, the loader and the message are
    // all dealt with here.
    if (korvel::Status asked = client->Campaign().GetPresentationCampaignById(campaignID); !asked) {
        korvel::Log::Warning("Campaign {} was not asked for: {}", campaignID, asked.Error());
        presentationListener.reset();
        UILoaderAnimation::RemoveFullscreenLoader();
        PopupController::CreateNotificationPopup(Utils::Localization::GetString("Error.ContentError"),
                                                 NetworkToastSeconds, "", UIButton::ActionType::None, {});
    }
}

void MenuController::LoadTriggerFromPage(const ClickArgs& args) {
    // The click must carry exactly the presentation and then its object. The types are checked
    // first because any_cast throws on a mismatch.
    if (args.size() != 2 || args[0].type() != typeid(PresentationRef) ||
        args[1].type() != typeid(Ref<KorvelLibrary::Models::PresentationObject>)) {
        korvel::Log::Error("UIButton click with invalid args");
        return;
    }
    const auto object = std::any_cast<Ref<KorvelLibrary::Models::PresentationObject>>(args[1]);
    if (!contentController || !object || !object->Trigger) {
        return;
    }
    // The loader is only for starts from another screen; with the scanner on top of the history
    // none is shown.
    if (previousViews.empty() || previousViews.back() != ViewType::Scanning) {
        UILoaderAnimation::CreateFullscreenLoader();
    }
    // The trigger's contents come fresh from the backend.
    object->Trigger->Contents = nullptr;
    StartTask(LoadTriggerWhenLoaded(object->Trigger));
}

// Holds its own reference to the trigger, which keeps it alive while the task waits for a running
// refresh.
korvel::Task MenuController::LoadTriggerWhenLoaded(Ref<KorvelLibrary::Models::Trigger> trigger) {
    auto chainEnded = korvel::WaitUntil([this] { return !refreshing; });
    co_await chainEnded;
    // Looked up after the wait, since the controller may have gone in the meantime; then nothing
    // is triggered.
    if (ContentController* controller = contentController.Get()) {
        controller->TriggeredFromUI(trigger);
    }
}

} // namespace Korvel
