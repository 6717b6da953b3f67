#pragma once

#include "Art.h"

namespace farm_art {

/// The farm: its ground, every item kind as a template, the chest, the inventory panel.
Files FarmPackage();
/// The task character with its tasks and popup.
Files TasksPackage();

} // namespace farm_art
