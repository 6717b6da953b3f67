#pragma once

#include "client/models/Behavior.h"
#include "client/models/Nullable.h"
#include "client/models/Transform.h"

namespace KorvelLibrary::Models {

/// One content item of a trigger. The kinds are in ContentTypes; each sets `Type` to its own
/// class name, which names the kind on the wire.
class Content {
public:
    virtual ~Content() = default;

    /// Read-only by convention: set by the backend (also the key of the item's offline file).
    String Id;
    String Name;
    /// The kind's class name ("SimpleImage", ...).
    String Type;
    Ref<Models::Transform> Transform = std::make_shared<Models::Transform>();
    List<Behavior> Behaviors = NewList<Behavior>();
    List<Shader> Shaders = NewList<Shader>();
    /// Missing unless the item has restrictions.
    List<Restriction> Restrictions;
    /// Language code of the item (2 to 5 characters by its hints).
    String Localization;
    /// Read-only by convention: the back office's ordering number.
    int Order = 0;

    /// A copy of every member; the behaviours, shaders and transform are copies too, while the
    /// restrictions, the kind's own lists and its font colour are shared with this item.
    virtual Ref<Content> Clone() const = 0;

protected:
    explicit Content(std::string type) : Type(std::move(type)) {}
    Content(const Content&) = default;
    Content& operator=(const Content&) = default;
    /// After a member-wise copy: gives the copy its own behaviours, shaders and transform.
    void DeepenCopy();
};

/// One 3-D model file of AssetModel content.
class AssetUrl {
public:
    /// The file's format ("gltf", ...).
    String Format;
    String Url;
};

/// One platform's file of AssetBundle or OfflinePackage content; the entry whose `Device` is
/// Config::Environment is the one downloaded.
class DeviceUrl {
public:
    String Device;
    String Url;
};

} // namespace KorvelLibrary::Models
