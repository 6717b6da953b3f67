#pragma once

#include "engine/ar/ArTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

namespace korvel {

/// A pose the AR service keeps fixed to the world; content parented to it stays put.
class ArAnchor final : public Component {
public:
    static void Describe(Properties<ArAnchor>& properties);
};

/// Adds and removes anchors.
class ArAnchorManager final : public Component {
public:
    static void Describe(Properties<ArAnchorManager>& properties);

    /// A new anchor object at `pose`; null while the service is not tracking the device.
    ArAnchor* AddAnchor(const ArPose& pose);
    /// Destroys the anchor's object (at the end of the frame); false for none.
    bool RemoveAnchor(ArAnchor* anchor);
};

} // namespace korvel
