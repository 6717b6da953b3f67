#pragma once

#include "base/DateTime.h"
#include "base/Maths.h"
#include "engine/scene/Properties.h"

#include <memory>
#include <optional>
#include <string>

namespace Korvel::Farm {

/// A position or Euler angles (degrees) as the save stores them.
struct SerialVector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    SerialVector3() = default;
    SerialVector3(float X, float Y, float Z) : x(X), y(Y), z(Z) {}
    explicit SerialVector3(korvel::Vector3 vec) : x(vec.x), y(vec.y), z(vec.z) {}
    korvel::Vector3 ToVector3() const { return {x, y, z}; }
};

/// One item of the farm: its kind, its identity, and where it stands once placed.
struct PlunLandItem {
    /// Templates set the kind and whether it is one of a kind.
    static void Describe(korvel::Properties<PlunLandItem>& properties);

    /// A new record of no kind; see PlunLandItem(id).
    PlunLandItem() : PlunLandItem(std::string()) {}
    /// A new item of kind `id` with a fresh identity, unplaced, unclaimed, grown a week ago.
    explicit PlunLandItem(std::string id);

    /// Places it: both relative to the farm's placement object, angles in degrees.
    void Place(korvel::Vector3 pos, korvel::Vector3 rot);

    /// The kind ("barn"): the id of the item template that shows it.
    std::string ID;
    /// A GUID in its 8-4-4-4-12 text form; inventory operations find items by it.
    std::string InstanceID;
    std::optional<SerialVector3> Position;
    std::optional<SerialVector3> Rotation;
    /// False for a reward still waiting in the chest.
    bool Claimed = false;
    /// Never raffled, doubled, recycled, nor shown as a locked tile.
    bool Unique = false;
    /// UTC; a harvestable item grows from it.
    korvel::DateTime CreatedTime;
};

using ItemPtr = std::shared_ptr<PlunLandItem>;

/// A real-world task of the task flow, as the save stores it.
struct PlunLandTask {
    static void Describe(korvel::Properties<PlunLandTask>& properties);

    int Index = 0;
    std::string Title;
    std::string Text;
    std::string EndingText;
    /// Seconds the description stays up.
    float PopupTime = 0;
    /// An item kind always given as reward; may be empty.
    std::string PredefinedItemID;
};

} // namespace Korvel::Farm

namespace korvel {

/// An item held by reference, as templates and copies hold it: read as a new record, and copied
/// as a copy of the record (identity included), never shared with the original.
template <>
struct ValueCodec<Korvel::Farm::ItemPtr> {
    using Item = Korvel::Farm::PlunLandItem;
    static std::string TypeName() { return "item"; }
    static bool FromText(Korvel::Farm::ItemPtr& value, std::string_view text) {
        auto item = std::make_shared<Item>();
        if (!ValueCodec<Item>::FromText(*item, text)) {
            return false;
        }
        value = std::move(item);
        return true;
    }
    static std::string ToText(const Korvel::Farm::ItemPtr& value) {
        return value ? ValueCodec<Item>::ToText(*value) : std::string();
    }
    static Status FromJson(Korvel::Farm::ItemPtr& value, const Json& json, const ReferenceContext& context) {
        if (detail::IsJsonNull(json)) {
            value = nullptr;
            return {};
        }
        auto item = std::make_shared<Item>();
        Status status = ValueCodec<Item>::FromJson(*item, json, context);
        if (status) {
            value = std::move(item);
        }
        return status;
    }
    static void ToJson(const Korvel::Farm::ItemPtr& value, Json& json, const ReferenceContext& context) {
        if (!value) {
            detail::SetJsonNull(json);
            return;
        }
        ValueCodec<Item>::ToJson(*value, json, context);
    }
    static void Copy(Korvel::Farm::ItemPtr& target, const Korvel::Farm::ItemPtr& source,
                     const ReferenceContext&) {
        target = source ? std::make_shared<Item>(*source) : nullptr;
    }
};

} // namespace korvel
