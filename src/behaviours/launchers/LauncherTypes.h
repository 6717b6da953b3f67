#pragma once

#include "engine/scene/Enum.h"

namespace Korvel {

/// Which tracking change fires an OnScan launcher.
KORVEL_ENUM(OnScanLauncherType, TriggerFound = 0, TriggerLost = 1)
/// Which crossing of its distance fires an OnDistance launcher.
KORVEL_ENUM(OnDistanceLauncherType, OnEnter = 0, OnExit = 1)

} // namespace Korvel
