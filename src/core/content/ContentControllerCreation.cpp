// The second half of a load: one object and view per content item, the restriction gate, and
// views loaded one at a time.

#include "base/Log.h"
#include "client/Config.h"
#include "client/models/ContentTypes.h"
#include "contracts/AbstractKorvelBehaviour.h"
#include "contracts/AbstractRestriction.h"
#include "contracts/IView.h"
#include "core/content/ContentController.h"
#include "core/toolbox/ContentToolbox.h"
#include "core/touch/TouchController.h"
#include "engine/gui/controls/Button.h"
#include "engine/scene/Scene.h"
#include "platform/Uri.h"
#include "services/ServicesConfig.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/location/LocationLookup.h"
#include "services/storage/LocalStorage.h"

#include <algorithm>
#include <filesystem>

namespace Korvel {

using namespace KorvelLibrary::Models;
using namespace KorvelLibrary::Models::ContentTypes;

namespace {

// Turns a campaign's content items into objects with views and brings those views up one by one.
// checkContent clears what the new load replaces, creates and records the objects, then asks their
// restrictions; with none to ask it calls viewLoaded(nullptr) at once, otherwise
// gotRestrictedStatus does so after the last answer. Each finished view calls viewLoaded again,
// which starts the next or completes the load. The shared state is instantiatedObjects: its order
// is the loading order, and isLoaded marks progress. Completion acts on currentContentParent, not
// on the parent given to checkContent.
IView* ViewOf(const korvel::GameObject& object) {
    return object.GetComponent<IView>();
}

} // namespace

// --- Creating content ---------------------------------------------------------------------------

void ContentController::checkContent(ContentParent* contentParent,
                                     const std::vector<Ref<Content>>& contents) {
    if (!contentParent) {
        return;
    }
    // A new load ends every load still under way, and takes the place of other targets' content.
    std::vector<korvel::Handle<korvel::GameObject>> replaced;
    // Records whose object is already gone would never finish, so they are dropped first. Loaded
    // records with a dead object stay here and are skipped in the loop below.
    std::erase_if(instantiatedObjects,
                  [](const InstantiatedObject& record) { return !record.isLoaded && !record.GO; });
    // Victims are only collected here, because RemoveObjectFromScene drops records from the vector
    // being walked. They are held as handles since removing one object can take its content
    // parent, and so others in the list, with it.
    for (const InstantiatedObject& record : instantiatedObjects) {
        if (!record.isLoaded) {
            replaced.push_back(record.GO);
            continue;
        }
        // Finished content already under this parent survives, so a sub-trigger or a repeated
        // answer adds to it instead of replacing it.
        if (!record.GO || record.GO->GetComponentInParent<ContentParent>() == contentParent) {
            continue;
        }
        IView* view = ViewOf(*record.GO);
        // Content that does not depend on a target, such as anything loaded on screen, is left
        // alone whichever parent it belongs to.
        if (!view || !view->DependsOnTargetVisibility) {
            continue;
        }
        const String id = view->Content ? view->Content->Id : String();
        // Compared by Id: if another parent shows items "a" and "b" and the new contents hold "b"
        // and "c", "a" is removed and "b" stays where it is.
        const bool kept = std::any_of(contents.begin(), contents.end(),
                                      [&](const Ref<Content>& c) { return c && c->Id == id; });
        if (!kept) {
            replaced.push_back(record.GO);
        }
    }
    for (const auto& object : replaced) {
        if (object) {
            // An unfinished load into this same parent goes, but the parent stays for what comes.
            const bool own = object->GetComponentInParent<ContentParent>() == contentParent;
            RemoveObjectFromScene(object.Get(), own);
        }
    }

    std::vector<korvel::GameObject*> created;
    // Null entries and classes without a view yield no object, so created may be shorter than
    // contents. Everything in created has a view, which is why the next loop uses ViewOf without a
    // null check.
    for (const Ref<Content>& content : contents) {
        if (korvel::GameObject* object = content ? createContent(content, contentParent) : nullptr) {
            created.push_back(object);
        }
    }
    const std::string triggerId =
        contentParent->Trigger ? contentParent->Trigger->Identifier.value_or("") : std::string();
    // All objects are recorded before any restriction is asked. The gate judges completeness by
    // walking instantiatedObjects, so an object missing from it could let loading start too early.
    for (korvel::GameObject* object : created) {
        IView* view = ViewOf(*object);
        view->UpdateLoadProgress.Subscribe(
            this, [this](float progress, bool loaded) { updateLoadProgress(progress, loaded); });
        view->ViewLoaded.Subscribe(this, [this](korvel::GameObject* loaded) { viewLoaded(loaded); });
        changeLoadableObjects(true);
        instantiatedObjects.emplace_back(object, triggerId);
    }

    bool gated = false;
    for (korvel::GameObject* object : created) {
        const auto restrictions = object->GetComponents<AbstractRestriction>();
        // Subscribing comes in a pass of its own before Init, so a restriction that answers from
        // inside Init is still heard.
        for (AbstractRestriction* restriction : restrictions) {
            gated = true;
            restriction->GotIsRestricted.Subscribe(this,
                                                   [this](AbstractRestriction* answering, bool restricted) {
                                                       gotRestrictedStatus(answering, restricted);
                                                   });
        }
        for (AbstractRestriction* restriction : restrictions) {
            restriction->Init();
        }
    }
    if (created.empty()) {
        createDefaultContent(contentParent);
    }
    // This also runs when nothing was created: with no record waiting to load, viewLoaded goes
    // straight on to completing the load. With restrictions present the call must wait, or
    // restricted content would begin to load.
    if (!gated) {
        viewLoaded(nullptr);
    }
}

namespace {

/// The view component registered for each content class, tested in this order and exactly.
struct ViewKind {
    // Compared by exact typeid, so a class derived from a listed one does not match and gets no
    // view.
    const std::type_info& content;
    // The name handed to AddComponent; it has to equal the name the view class is registered
    // under, or createContent logs an error and discards the object.
    const char* view;
};
const ViewKind ViewKinds[] = {
    {typeid(AssetBundle), "Korvel.Views.AssetBundle"},
    {typeid(AssetModel), "Korvel.Views.AssetModel"},
    {typeid(Audio), "Korvel.Views.Audio"},
    {typeid(OfflinePackage), "Korvel.Views.OfflinePackage"},
    {typeid(PanoramaImage), "Korvel.Views.PanoramaImage"},
    {typeid(PanoramaVideo), "Korvel.Views.PanoramaVideo"},
    {typeid(SimpleImage), "Korvel.Views.SimpleImage"},
    {typeid(SimpleVideo), "Korvel.Views.SimpleVideo"},
    {typeid(TextBox), "Korvel.Views.TextBox"},
    {typeid(ExternalVideo), "Korvel.Views.ExternalVideo"},
};

/// Only web addresses may come from the backend: anything else (a "file:" address, a bare path)
/// could make a view read a file of the device. Refused addresses are emptied and logged.
void RefuseLocalAddress(String& address, const Content& content, std::string_view member) {
    if (!address || address->empty()) {
        return;
    }
    const auto uri = korvel::Uri::ParseAbsolute(*address);
    if (uri && (uri->scheme == "http" || uri->scheme == "https") && !uri->host.empty()) {
        return;
    }
    // Logged before the assignment below, which overwrites the address the message prints.
    korvel::Log::Warning("Content {}: the {} '{}' is not a web address and is ignored",
                         content.Id.value_or(""), member, *address);
    address = std::string();
}

// Edits the object behind the Ref, so every holder of it sees the emptied addresses. The first
// cast that fits wins: a new content class needs its own branch here, placed before that of any
// class it derives from.
void RefuseLocalAddresses(Content& content) {
    if (auto* c = dynamic_cast<SimpleImage*>(&content)) {
        RefuseLocalAddress(c->ImageUrl, content, "ImageUrl");
        RefuseLocalAddress(c->ThumbnailUrl, content, "ThumbnailUrl");
    } else if (auto* c = dynamic_cast<PanoramaImage*>(&content)) {
        RefuseLocalAddress(c->ImageUrl, content, "ImageUrl");
        RefuseLocalAddress(c->ThumbnailUrl, content, "ThumbnailUrl");
    } else if (auto* c = dynamic_cast<SimpleVideo*>(&content)) {
        RefuseLocalAddress(c->VideoUrl, content, "VideoUrl");
        RefuseLocalAddress(c->ThumbnailUrl, content, "ThumbnailUrl");
    } else if (auto* c = dynamic_cast<PanoramaVideo*>(&content)) {
        RefuseLocalAddress(c->VideoUrl, content, "VideoUrl");
        RefuseLocalAddress(c->ThumbnailUrl, content, "ThumbnailUrl");
    } else if (auto* c = dynamic_cast<Audio*>(&content)) {
        RefuseLocalAddress(c->AudioUrl, content, "AudioUrl");
    } else if (auto* c = dynamic_cast<TextBox*>(&content)) {
        RefuseLocalAddress(c->TextUrl, content, "TextUrl");
    } else if (auto* c = dynamic_cast<ExternalVideo*>(&content)) {
        RefuseLocalAddress(c->VideoUrl, content, "VideoUrl");
    } else if (auto* c = dynamic_cast<AssetModel*>(&content)) {
        RefuseLocalAddress(c->ThumbnailUrl, content, "ThumbnailUrl");
        for (const auto& url : Present(c->AssetUrls)) {
            RefuseLocalAddress(url->Url, content, "AssetUrl");
        }
    } else if (auto* c = dynamic_cast<AssetBundle*>(&content)) {
        RefuseLocalAddress(c->ThumbnailUrl, content, "ThumbnailUrl");
        for (const auto& url : Present(c->DeviceUrls)) {
            RefuseLocalAddress(url->Url, content, "DeviceUrl");
        }
    } else if (auto* c = dynamic_cast<OfflinePackage*>(&content)) {
        for (const auto& url : Present(c->DeviceUrls)) {
            RefuseLocalAddress(url->Url, content, "DeviceUrl");
        }
    }
}

/// The address of a content's offline copy, or "" when none is saved. A saved video is addressed
/// without its quality suffix: the player adds the one it wants.
std::string OfflineUrl(const Ref<Trigger>& trigger, const Ref<Content>& content) {
    if (!trigger) {
        return {};
    }
    std::string path = LocalStorage::GetSavedAssetPath(trigger, content);
    // The error_code overload keeps a file system failure from throwing; such a path simply counts
    // as not saved.
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        return {};
    }
    for (const char* suffix : Config::VideoQualityVersions) {
        if (const auto at = path.find(suffix); at != std::string::npos) {
            path.erase(at);
        }
    }
    return "file://" + path;
}

// Puts the offline address in place of the main one; thumbnails keep theirs. Classes without a
// branch, such as TextBox, ExternalVideo and OfflinePackage, are left unchanged even when a copy
// exists.
void WriteOfflineUrl(Content& content, const std::string& url) {
    if (auto* c = dynamic_cast<AssetBundle*>(&content)) {
        // Every entry gets the same address, so the view reaches the saved copy whichever device
        // entry it picks.
        for (const auto& entry : Present(c->DeviceUrls)) {
            entry->Url = url;
        }
    } else if (auto* c = dynamic_cast<AssetModel*>(&content)) {
        auto gltf = std::make_shared<AssetUrl>();
        gltf->Format = "gltf";
        gltf->Url = url;
        // The whole list is replaced by one gltf entry, so no web address in another format
        // remains to be chosen.
        c->AssetUrls = NewList<AssetUrl>();
        c->AssetUrls->push_back(gltf);
    } else if (auto* c = dynamic_cast<Audio*>(&content)) {
        c->AudioUrl = url;
    } else if (auto* c = dynamic_cast<PanoramaImage*>(&content)) {
        c->ImageUrl = url;
    } else if (auto* c = dynamic_cast<PanoramaVideo*>(&content)) {
        c->VideoUrl = url;
    } else if (auto* c = dynamic_cast<SimpleImage*>(&content)) {
        c->ImageUrl = url;
    } else if (auto* c = dynamic_cast<SimpleVideo*>(&content)) {
        c->VideoUrl = url;
    }
}

} // namespace

// Needs a non-null content and parent, which checkContent ensures. Returns null when no view can
// show the content, and leaves no object behind in that case.
korvel::GameObject* ContentController::createContent(const Ref<Content>& content,
                                                     ContentParent* contentParent) {
    if (Services().DebugBuild) {
        korvel::Log::Info("Creating content type {}", content->Type.value_or(""));
    }
    const ViewKind* kind = nullptr;
    for (const ViewKind& candidate : ViewKinds) {
        if (typeid(*content) == candidate.content) {
            kind = &candidate;
            break;
        }
    }
    // Decided before the object is created, so an unknown class needs no clean-up.
    if (!kind) {
        return nullptr;
    }
    korvel::GameObject* object = GetScene().CreateObject("", &contentParent->transform());
    RefuseLocalAddresses(*content);
    const std::string offline = OfflineUrl(contentParent->Trigger, content);
    korvel::Component* added = object->AddComponent(kind->view);
    IView* view = dynamic_cast<IView*>(added);
    if (!view) {
        korvel::Log::Error("Content {} cannot be shown: no view {} is registered", content->Id.value_or(""),
                           kind->view);
        GetScene().DestroyImmediate(object);
        return nullptr;
    }
    if (!offline.empty()) {
        WriteOfflineUrl(*content, offline);
    }
    // Comes last, so the view receives the content with its final addresses.
    view->Init(content);
    return object;
}

// --- The restriction gate -----------------------------------------------------------------------

void ContentController::gotRestrictedStatus(AbstractRestriction* restriction, bool restricted) {
    // Each restriction is heard once, so a later answer from it cannot start the loading again.
    restriction->GotIsRestricted.Unsubscribe(this);
    restriction->IsFinished = true;
    restriction->IsRestricted = restricted;

    std::vector<korvel::GameObject*> held;
    for (const InstantiatedObject& record : instantiatedObjects) {
        if (!record.GO) {
            continue;
        }
        const auto restrictions = record.GO->GetComponents<AbstractRestriction>();
        if (restrictions.empty()) {
            continue;
        }
        for (const AbstractRestriction* r : restrictions) {
            if (!r->IsFinished) {
                return;
            }
        }
        held.push_back(record.GO.Get());
    }
    // A separate pass, since erasing records while walking them above would break the loop. One
    // restricted answer is enough to remove an object, even if its other restrictions allow it.
    for (korvel::GameObject* object : held) {
        const auto restrictions = object->GetComponents<AbstractRestriction>();
        const bool any = std::any_of(restrictions.begin(), restrictions.end(),
                                     [](const AbstractRestriction* r) { return r->IsRestricted; });
        if (!any) {
            continue;
        }
        // The record goes before the object, so the loading that follows never meets it. The
        // content parent stays, even if this was its last content.
        std::erase_if(instantiatedObjects,
                      [&](const InstantiatedObject& record) { return record.GO == object; });
        GetScene().DestroyImmediate(object);
        // Takes back the count that checkContent added for this view.
        changeLoadableObjects(false);
    }
    viewLoaded(nullptr);
}

// --- One view at a time -------------------------------------------------------------------------

void ContentController::viewLoaded(korvel::GameObject* go) {
    ContentParent* current = currentContentParent.Get();
    if (go) {
        const auto record = std::find_if(instantiatedObjects.begin(), instantiatedObjects.end(),
                                         [&](const InstantiatedObject& r) { return r.GO == go; });
        if (record != instantiatedObjects.end()) {
            record->isLoaded = true;
            go->AddComponent<Touch::SelectableContentObject>();
            if (IView* view = ViewOf(*go)) {
                view->ViewLoaded.Unsubscribe(this);
                view->UpdateLoadProgress.Unsubscribe(this);
                // Away from a target there is no tracking to follow, so visibility is untied from
                // it and the object gets its toolbox.
                if (current && current->TrackingType != ContentTrackingType::Target) {
                    view->DependsOnTargetVisibility = false;
                    go->AddComponent<Utils::ContentToolbox>()->Init();
                }
            }
            countBundleClicks(*go);
            // Hidden until the load completes; the tracking rules then show it when it should be seen.
            go->SetActive(false);
        }
    }
    // Starts the first unfinished record and returns at once, so one view loads at a time and the
    // code below is reached only when none is left. A view that reports back from inside
    // LoadContent re-enters this method, which the immediate return allows for.
    for (const InstantiatedObject& record : instantiatedObjects) {
        if (!record.isLoaded && record.GO) {
            if (IView* view = ViewOf(*record.GO)) {
                view->LoadContent();
            }
            return;
        }
    }
    if (!current) {
        return;
    }
    if (current->HasInstantFullscreenOrGyroContent()) {
        // Applies to every recorded object, not only those under the current parent, so they all
        // stay visible when the target is lost.
        for (const InstantiatedObject& record : instantiatedObjects) {
            if (IView* view = record.GO ? ViewOf(*record.GO) : nullptr) {
                view->DependsOnTargetVisibility = false;
            }
        }
    }
    RemoveLoader(current);
    // Skipped when the load completes without a view having just finished, as with empty contents.
    if (go) {
        if (IView* view = ViewOf(*go)) {
            view->UpdateRenderQueuePositions();
        }
    }
    // Playground content that has no parent yet is not placed: its behaviours, visibility and play
    // state wait until placement ends. The load still counts as complete, so the event and
    // analytics below are raised either way.
    const bool waitsForPlacement =
        current->TrackingType == ContentTrackingType::Playground && !current->transform().Parent();
    if (!waitsForPlacement) {
        InitBehaviours();
        UpdateInstantiatedObjectsActive(&current->transform());
        UpdateInstantiatedObjectsPlayState(&current->transform());
    }
    endPlaygroundLoading();
    CampaignLoaded.Raise(current);
    AnalyticsEvents::TriggerLoadCompleted(current->Campaign, current->Trigger);
    if (auto* lookup = GetScene().FindObjectOfType<Utils::LocationLookup>()) {
        lookup->SendAnalyticsLocation(current->Campaign, current->LastLoadedTrigger);
    }
}

void ContentController::countBundleClicks(korvel::GameObject& go) {
    const IView* view = ViewOf(go);
    const Content* content = view ? view->Content.get() : nullptr;
    if (!content ||
        (!dynamic_cast<const AssetBundle*>(content) && !dynamic_cast<const AssetModel*>(content))) {
        return;
    }
    const std::string contentId = content->Id.value_or("");
    for (korvel::Button* button : go.GetComponentsInChildren<korvel::Button>(true)) {
        // The content id and button name are copied when the view loads, while campaign and
        // trigger are read at the click, so a click is counted under whatever parent is current
        // then.
        button->OnClick.Subscribe(this, [this, contentId, name = button->gameObject().Name()] {
            const ContentParent* current = currentContentParent.Get();
            AnalyticsEvents::BundleClick(current ? current->Campaign : nullptr,
                                         current ? current->Trigger : nullptr, name, contentId);
        });
    }
}

void ContentController::InitBehaviours() {
    ContentParent* current = currentContentParent.Get();
    if (!current) {
        return;
    }
    for (AbstractKorvelBehaviour* behaviour :
         current->gameObject().GetComponentsInChildren<AbstractKorvelBehaviour>(true)) {
        if (!behaviour->InitInStart || behaviour->IsDestroyed()) {
            continue;
        }
        auto& started = current->BehavioursInitedInStart;
        // A second load into the same parent comes through here again; this check lets only
        // behaviours not yet started run.
        if (std::find(started.begin(), started.end(), behaviour) != started.end()) {
            continue;
        }
        // Noted before Init, so a behaviour whose Init leads back into this method is not started
        // twice.
        started.emplace_back(behaviour);
        behaviour->Init();
    }
}

} // namespace Korvel
