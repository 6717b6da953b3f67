/*
 * Keeps two separate queues of loaders, one for full-screen and one for processing loaders, which
 * callers share through Lists(). A creation looks for its parent in the scene that is current at
 * that moment and appends one entry; a removal takes the front entry. The two are paired by count
 * alone, so no caller holds a loader of its own.
 */
#include "widgets/UILoaderAnimation.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "client/Config.h"
#include "contracts/MenuLayers.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace Korvel::UILoaderAnimation {
namespace {

struct LoaderLists {
    /// Oldest first; an empty handle for a creation that made nothing.
    std::vector<korvel::Handle<korvel::GameObject>> loaders;
    std::vector<korvel::Handle<korvel::GameObject>> processingLoaders;
};

LoaderLists& Lists() {
    return korvel::Static<LoaderLists>();
}

IMenuLayers* Menu() {
    return korvel::Scene::Current().FindObjectOfType<IMenuLayers>();
}

korvel::GameObject* Make(const char* resourcePath, korvel::Transform& parent) {
    auto made = korvel::Resources::Instantiate(resourcePath);
    if (!made) {
        korvel::Log::Error("A loader: {}", made.Error());
        // The creators store this null as an empty entry, so a failed load still has something for
        // its removal to take.
        return nullptr;
    }
    (*made)->transform().SetParent(&parent, true);
    (*made)->transform().SetLocalScale({1, 1, 1});
    return *made;
}

void RemoveOldest(std::vector<korvel::Handle<korvel::GameObject>>& list) {
    if (list.empty()) {
        return;
    }
    // An empty entry has nothing to destroy but is erased below all the same. A loader is
    // destroyed through its own scene, not through whichever one is current now.
    if (korvel::GameObject* loader = list.front().Get()) {
        loader->GetScene().Destroy(loader);
    }
    list.erase(list.begin());
}

} // namespace

void CreateFullscreenLoader() {
    korvel::GameObject* loader = nullptr;
    if (IMenuLayers* menu = Menu()) {
        loader = Make(Config::FullscreenLoadingResourcePath, menu->MenuTransform());
        if (loader) {
            korvel::RectTransform& rect = korvel::RequireRect(*loader);
            rect.SetOffsetMin({0, 0});
            rect.SetOffsetMax({0, 0});
        }
    }
    // Stands outside the branch so that a missing menu counts too. If the first of two creations
    // made nothing, the first removal only drops its entry and the second destroys the real
    // loader.
    Lists().loaders.emplace_back(loader);
}

void RemoveFullscreenLoader() {
    RemoveOldest(Lists().loaders);
}

void CreateProcessingLoader() {
    korvel::GameObject* loader = nullptr;
    IMenuLayers* menu = Menu();
    // A missing menu and a menu without a scanner transform both end with a null parent, and so
    // with an empty entry.
    if (korvel::Transform* scanner = menu ? menu->ScannerTransform() : nullptr) {
        loader = Make(Config::ProcessingLoadingResourcePath, *scanner);
        if (loader) {
            loader->transform().SetAsFirstSibling();
            korvel::RequireRect(*loader).SetAnchoredPosition({-75, -75});
        }
    }
    Lists().processingLoaders.emplace_back(loader);
}

void RemoveProcessingLoader() {
    RemoveOldest(Lists().processingLoaders);
}

int FullscreenLoaderCount() {
    return static_cast<int>(Lists().loaders.size());
}

int ProcessingLoaderCount() {
    return static_cast<int>(Lists().processingLoaders.size());
}

} // namespace Korvel::UILoaderAnimation
