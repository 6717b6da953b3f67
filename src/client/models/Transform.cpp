/*
 * Copies placements; the three parts are plain numbers, so a member-wise copy of each is already
 * independent.
 */
#include "client/models/Transform.h"

namespace KorvelLibrary::Models {

Ref<Position> Position::Clone() const {
    return std::make_shared<Position>(*this);
}

Ref<Rotation> Rotation::Clone() const {
    return std::make_shared<Rotation>(*this);
}

Ref<Scale> Scale::Clone() const {
    return std::make_shared<Scale>(*this);
}

Ref<Transform> Transform::Clone() const {
    auto copy = std::make_shared<Transform>();
    // A new Transform starts with three zeroed parts, so a missing part must be assigned as null
    // or it would turn into zeros in the copy.
    copy->Scale = Scale ? Scale->Clone() : nullptr;
    copy->Position = Position ? Position->Clone() : nullptr;
    copy->Rotation = Rotation ? Rotation->Clone() : nullptr;
    return copy;
}

} // namespace KorvelLibrary::Models
