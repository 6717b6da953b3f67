#pragma once

#include "client/models/Behavior.h"
#include "client/models/Content.h"
#include "client/models/Nullable.h"

namespace KorvelLibrary::Models {

/// A recognition target of a campaign and the content attached to it. The kinds are in
/// TriggerTypes; each sets `Behavior` to its discriminator, which names the kind on the wire and
/// in request addresses.
class Trigger {
public:
    virtual ~Trigger() = default;

    /// Read-only by convention: the backend's record identifier.
    String Id;
    String Name;
    /// "cloudimage", "cloudmark", "addressable", "cloudfrustum" or "webarimage".
    String Behavior;
    /// The tracking target's identifier: what recognition reports, or the id of a deep link.
    String Identifier;
    /// Uniform scale of the trigger's content parent.
    float ScaleFactor = 0;
    List<Content> Contents = NewList<Content>();
    /// Trigger-level behaviours.
    List<Models::Behavior> Behaviors = NewList<Models::Behavior>();
    /// Read-only by convention: the back office's ordering number.
    int Order = 0;

    /// A copy of every member, with copies of the contents and behaviours.
    virtual Ref<Trigger> Clone() const = 0;

protected:
    explicit Trigger(std::string behavior) : Behavior(std::move(behavior)) {}
    Trigger(const Trigger&) = default;
    Trigger& operator=(const Trigger&) = default;
    /// After a member-wise copy: gives the copy its own contents and behaviours.
    void DeepenCopy();
};

namespace TriggerTypes {

/// A picture recognised by the cloud service.
class CloudImage final : public Trigger {
public:
    CloudImage() : Trigger("cloudimage") {}
    /// The image target's rating (read-only by its hint).
    int StarRating = 0;
    String ImageUrl;
    Ref<Trigger> Clone() const override;
};

/// A coded marker.
class CloudMark final : public Trigger {
public:
    CloudMark() : Trigger("cloudmark") {}
    String ImageUrl;
    Ref<Trigger> Clone() const override;
};

/// Content reached by address (menus, deep links) rather than by recognition.
class Addressable final : public Trigger {
public:
    Addressable() : Trigger("addressable") {}
    Ref<Trigger> Clone() const override;
};

/// A cylinder or cone, such as a can's label. Sizes in metres, at least 0 by their hints.
class CloudFrustum final : public Trigger {
public:
    CloudFrustum() : Trigger("cloudfrustum") {}
    String ImageUrl;
    float TopRadius = 0;
    float BottomRadius = 0;
    float Height = 0;
    Ref<Trigger> Clone() const override;
};

/// A picture target shared with the web viewer.
class WebARImage final : public Trigger {
public:
    WebARImage() : Trigger("webarimage") {}
    String ImageUrl;
    Ref<Trigger> Clone() const override;
};

} // namespace TriggerTypes
} // namespace KorvelLibrary::Models
