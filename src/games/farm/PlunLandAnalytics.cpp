/*
 * Translates game happenings into an action and a label, and hands both to Send, which logs them
 * through the scene's WebAnalytics. Referral actions carry a variant letter, item events are
 * labelled with the item's ID and task events with the task's Index.
 */
#include "games/farm/PlunLandAnalytics.h"

#include "base/Statics.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "games/farm/save/PlunLandItem.h"
#include "services/analytics/WebAnalytics.h"

#include <fmt/format.h>

namespace Korvel::Farm::PlunLandAnalytics {
namespace {

// Shared by all Send calls, so that the scene is not searched for each event.
struct Collector {
    korvel::Handle<WebAnalytics> analytics;
};

void Send(const std::string& action, const std::string& label = {}) {
    Collector& collector = korvel::Static<Collector>();
    // A failed search is not remembered: the next event looks again, so a collector that appears
    // later is still found.
    if (!collector.analytics) {
        collector.analytics = korvel::Scene::Current().FindObjectOfType<WebAnalytics>();
    }
    if (collector.analytics) {
        collector.analytics->LogEvent(action, std::string(EventCategory), label);
    }
}

// For example, "ReferralShown" becomes "ReferralShownB" when late and "ReferralShownA" otherwise.
std::string Variant(const char* action, bool late) {
    return std::string(action) + (late ? "B" : "A");
}

void SendItem(const char* action, const PlunLandItem* item) {
    if (item) {
        Send(action, item->ID);
    }
}

void SendTask(const char* action, const PlunLandTask* task) {
    if (task) {
        Send(action, std::to_string(task->Index));
    }
}

} // namespace

void ReferralShown(bool late) {
    Send(Variant("ReferralShown", late));
}
void ReferralSkipped(bool late, int count) {
    Send(Variant("ReferralSkipped", late), std::to_string(count));
}
void ReferralClicked(bool late, int count) {
    // The action sent is "ReferralDone", which differs from the function's name; look for that
    // word in the collected data.
    Send(Variant("ReferralDone", late), std::to_string(count));
}
void ReferralInterrupted(bool late) {
    Send(Variant("ReferralInterrupted", late));
}
void ReferralSuspendTime(bool late, double seconds) {
    // The label is the plain number without a unit, such as "2.5".
    Send(Variant("ReferralSuspendTime", late), fmt::format("{}", seconds));
}
void ItemTapped(const PlunLandItem* item) {
    SendItem("ItemTapped", item);
}
void ItemPlaced(const PlunLandItem* item) {
    SendItem("ItemPlaced", item);
}
void ItemRecycled(const PlunLandItem* item) {
    SendItem("ItemRecycled", item);
}
void InventoryOpened() {
    Send("InventoryOpened");
}
void InfoClicked() {
    Send("InfoClicked");
}
void TaskReplayed(const PlunLandTask* task) {
    SendTask("TaskReplayed", task);
}
void TaskSkipped(const PlunLandTask* task) {
    SendTask("TaskSkipped", task);
}
void TaskCompleted(const PlunLandTask* task) {
    SendTask("TaskCompleted", task);
}
void TaskNotCompleted(const PlunLandTask* task) {
    SendTask("TaskNotCompleted", task);
}

} // namespace Korvel::Farm::PlunLandAnalytics
