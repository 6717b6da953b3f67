#pragma once

#include "client/models/Nullable.h"

namespace KorvelLibrary::Models {

/// A prize of a competition. The kinds are in PrizeTypes; each sets `Type` to its discriminator.
class Prize {
public:
    virtual ~Prize() = default;

    /// Read-only by convention.
    String Id;
    /// Stored under the key "Nane", as the backend and stored files have it.
    String Name;
    String Type;
    String ClaimedAt;
    OptionalDateTime ValidFrom;
    OptionalDateTime ValidTo;
    JsonObject ResponseWin;

protected:
    explicit Prize(std::string type) : Type(std::move(type)) {}
    Prize(const Prize&) = default;
    Prize& operator=(const Prize&) = default;
};

namespace PrizeTypes {

class GiveawayPrize final : public Prize {
public:
    GiveawayPrize() : Prize("giveaway") {}
    float Chance = 0;
};

} // namespace PrizeTypes

/// A competition of a campaign (an instant-win draw run by the backend).
class Competition {
public:
    /// Read-only by convention.
    String Id;
    /// Stored under the key "type"; a segment of the participation request's address.
    String Type;
    String Name;
    JsonObject ResponseWin;
    JsonObject ResponseLoss;
    JsonObject ResponseAllClaimed;
    OptionalDateTime ValidFrom;
    OptionalDateTime ValidTo;
    List<Prize> Prizes = NewList<Prize>();

    /// A copy of every member; the prizes and the three answers are shared with this record.
    Ref<Competition> Clone() const;
};

} // namespace KorvelLibrary::Models
