/*
 * Holds a component's own state and hands the rest to its owner's scene, which keeps the frame
 * lists, runs the tasks and stores the delayed calls. The enabled flag and the `wants` flags are
 * set here for the scene to act on.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Task.h"

namespace korvel {

Component::~Component() = default;

// The flag changes before the scene is told, so the refresh sees the new value. Without an owner,
// or once destroyed, only the flag changes.
void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    if (owner && !IsDestroyed()) {
        owner->GetScene().RefreshComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner && owner->ActiveInHierarchy() && !IsDestroyed();
}

void Component::OnFixedUpdate(float) {
    wantsFixedUpdate = false;
}
void Component::OnUpdate(float) {
    wantsUpdate = false;
}
void Component::OnLateUpdate(float) {
    wantsLateUpdate = false;
}

TaskId Component::StartTask(Task task) {
    return GetScene().StartTask(*this, std::move(task));
}

void Component::StopTask(TaskId id) {
    // Loops over a copy, so the walk stays valid if stopping a task alters `tasks`.
    for (TaskRecord* record : std::vector<TaskRecord*>(tasks)) {
        if (record->id == static_cast<std::uint64_t>(id)) {
            GetScene().StopTask(*record);
        }
    }
}

void Component::StopAllTasks() {
    for (TaskRecord* record : std::vector<TaskRecord*>(tasks)) {
        GetScene().StopTask(*record);
    }
}

std::size_t Component::RunningTaskCount() const {
    std::size_t count = 0;
    for (const TaskRecord* record : tasks) {
        // Records that have finished or stopped can still be in the list and count as 0.
        count += record->finished || record->stopped ? 0 : 1;
    }
    return count;
}

void Component::Invoke(std::string key, float seconds, std::function<void()> call) {
    InvokeRepeating(std::move(key), seconds, -1, std::move(call));
}

void Component::InvokeRepeating(std::string key, float seconds, float repeatSeconds,
                                std::function<void()> call) {
    if (IsDestroyed()) {
        return;
    }
    // The due time is absolute game time: 1.5 seconds asked for at 12 gives 13.5. While the time
    // scale is 0 it comes no nearer.
    GetScene().AddDelayedCall(
        {this, std::move(key), Time::TimeSinceStart() + seconds, repeatSeconds, std::move(call)});
}

void Component::CancelInvoke(std::string_view key) {
    GetScene().CancelDelayedCalls(*this, key, false);
}
void Component::CancelInvoke() {
    GetScene().CancelDelayedCalls(*this, {}, true);
}
bool Component::IsInvoking(std::string_view key) const {
    return GetScene().HasDelayedCall(*this, key);
}

} // namespace korvel
