#pragma once

#include "client/models/Nullable.h"

namespace KorvelLibrary::Models {

/// A content item's offset from its content parent, in the engine's units.
class Position {
public:
    float X = 0;
    float Y = 0;
    float Z = 0;
    Ref<Position> Clone() const;
};

/// Euler angles in degrees (0 to 360 by their hints), applied as the engine applies them.
class Rotation {
public:
    float X = 0;
    float Y = 0;
    float Z = 0;
    Ref<Rotation> Clone() const;
};

class Scale {
public:
    float X = 0;
    float Y = 0;
    float Z = 0;
    Ref<Scale> Clone() const;
};

/// A content item's placement relative to its content parent. A new one has all nine values 0,
/// so content that arrives without a transform has scale 0, not 1.
class Transform {
public:
    Ref<Models::Scale> Scale = std::make_shared<Models::Scale>();
    Ref<Models::Position> Position = std::make_shared<Models::Position>();
    Ref<Models::Rotation> Rotation = std::make_shared<Models::Rotation>();
    /// A copy with copies of the three parts.
    Ref<Transform> Clone() const;
};

/// Red, green, blue and alpha from 0 to 1 by their hints.
class Color {
public:
    float Red = 0;
    float Green = 0;
    float Blue = 0;
    float Alpha = 0;
};

} // namespace KorvelLibrary::Models
