#pragma once

#include <string>

namespace Korvel::Farm {

struct PlunLandItem;
struct PlunLandTask;

/// The farm's events for the web-analytics collector, one event hit each under the category
/// "Sprugle". Nothing is sent where the scene has no collector (debug builds), nor for a missing
/// item or task.
namespace PlunLandAnalytics {

inline constexpr const char* EventCategory = "Sprugle";

void ReferralShown(bool late);
void ReferralSkipped(bool late, int count);
void ReferralClicked(bool late, int count);
void ReferralInterrupted(bool late);
void ReferralSuspendTime(bool late, double seconds);
void ItemTapped(const PlunLandItem* item);
void ItemPlaced(const PlunLandItem* item);
void ItemRecycled(const PlunLandItem* item);
void InventoryOpened();
void InfoClicked();
void TaskReplayed(const PlunLandTask* task);
void TaskSkipped(const PlunLandTask* task);
void TaskCompleted(const PlunLandTask* task);
void TaskNotCompleted(const PlunLandTask* task);

} // namespace PlunLandAnalytics
} // namespace Korvel::Farm
