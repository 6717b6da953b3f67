/*
 * Keeps a tree of game objects and drives their components through creation, enabling, starting,
 * frame updates and destruction, along with coroutine tasks and delayed calls. RefreshComponent
 * turns activity and the enabled flag into OnEnable or OnDisable and into membership of the frame
 * lists that the Run methods walk. Hooks may change the scene while a list is being walked, so
 * lists get holes instead of shifting, and destroyed objects and components move to dead lists.
 * RunDestruction frees those, so it belongs at a point in the frame where no hook is still on the
 * stack.
 */
#include "engine/scene/Scene.h"

#include "base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Properties.h"
#include "engine/scene/TypeRegistry.h"

#include <unordered_map>

namespace korvel {
namespace {

// The largest size_t, which no index into a list can reach; it marks a component as absent from a
// list or bucket.
constexpr std::size_t NoSlot = ~std::size_t{0};

// Reports an exception thrown by a hook and carries on, so one failing component neither ends the
// frame loop nor leaves the scene's bookkeeping half done.
template <class Hook>
void Guarded(const char* where, Hook&& hook) {
    try {
        hook();
    } catch (...) {
        ReportEscapedException(std::current_exception(), where);
    }
}

} // namespace

Scene::Scene(TypeRegistry& types) : types(types) {}

Scene::~Scene() {
    // Destroy everything with its hooks, roots last-first, so that teardown runs OnDisable and
    // OnDestroy like any other destruction.
    while (!roots.empty()) {
        DestroyObjectNow(roots.back()->gameObject());
    }
    for (auto& record : tasks) {
        if (record->outermost) {
            record->outermost.destroy();
            record->outermost = {};
        }
    }
    // Task frames go first, since their locals may still refer to components, and components go
    // before the objects that their owner pointers name.
    tasks.clear();
    deadComponents.clear();
    deadObjects.clear();
}

Scene& Scene::Current() {
    return Engine::Current().GetScene();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    Adopt(std::move(object), parent);
    return raw;
}

void Scene::Adopt(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject& raw = *object;
    // The slot lets DestroyObjectNow take the object out of the list without a search; it must
    // follow each move within `objects`.
    raw.sceneSlot = objects.size();
    objects.push_back(std::move(object));
    if (parent && !parent->gameObject().IsDestroyed()) {
        raw.transformState.parent = parent;
        parent->children.push_back(&raw.transformState);
        // Set directly rather than through RefreshActivity, so adopting an object runs no hooks.
        // activeSelf must already have its final value.
        raw.activeInHierarchy = raw.activeSelf && parent->gameObject().ActiveInHierarchy();
    } else {
        roots.push_back(&raw.transformState);
        raw.activeInHierarchy = raw.activeSelf;
    }
}

void Scene::AttachComponent(GameObject& object, std::unique_ptr<Component> component, bool runHooks) {
    Component& raw = *component;
    raw.owner = &object;
    object.components.push_back(std::move(component));
    // Indexed before OnCreate, so a type search made from that hook already finds the component.
    IndexComponent(raw);
    if (runHooks) {
        raw.created = true;
        Guarded("OnCreate", [&] { raw.OnCreate(); });
        // OnCreate may have destroyed the component. Reading it is still valid, because its memory
        // waits in deadComponents.
        if (!raw.IsDestroyed()) {
            RefreshComponent(raw);
        }
    }
}

void Scene::RunCreateHooks(GameObject& root) {
    // Children before parents, each object's components in order; then enabling follows activity.
    std::vector<GameObject*> order;
    // A walk with an explicit stack: an object is pushed back as expanded below its children, so
    // it comes out after them. A root with children A and B gives the order A, B, root.
    std::vector<std::pair<GameObject*, bool>> stack{{&root, false}};
    while (!stack.empty()) {
        auto [object, expanded] = stack.back();
        stack.pop_back();
        if (expanded) {
            order.push_back(object);
            continue;
        }
        stack.push_back({object, true});
        const auto& children = object->transformState.children;
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back({&(*it)->gameObject(), false});
        }
    }
    for (GameObject* object : order) {
        // By index and with a fresh size each time, because a hook may add components and so
        // reallocate the vector.
        for (std::size_t i = 0; i < object->components.size(); ++i) {
            Component& component = *object->components[i];
            // A component that a hook added through AttachComponent has had its OnCreate already;
            // the flag keeps it from running twice.
            if (!component.created && !component.IsDestroyed()) {
                component.created = true;
                Guarded("OnCreate", [&] { component.OnCreate(); });
            }
        }
    }
    // A second pass, so that the tree's waiting OnCreate hooks have all run before this loop
    // enables anything.
    for (GameObject* object : order) {
        for (std::size_t i = 0; i < object->components.size(); ++i) {
            Component& component = *object->components[i];
            if (!component.IsDestroyed()) {
                RefreshComponent(component);
            }
        }
    }
}

void Scene::RefreshComponent(Component& component) {
    const bool shouldBeEnabled = component.enabled && component.owner->activeInHierarchy &&
                                 !component.IsDestroyed() && component.created;
    // Makes repeated calls harmless: hooks run only when the combined state really changes.
    if (shouldBeEnabled == component.enabledInScene) {
        return;
    }
    // Recorded before the hook, so a nested refresh from inside OnEnable or OnDisable compares
    // against the new state.
    component.enabledInScene = shouldBeEnabled;
    if (shouldBeEnabled) {
        // A component that has not started waits in Starting, and RunStarts moves it on after
        // OnStart. One enabled again later joins the frame lists at once, without a second
        // OnStart.
        if (!component.started) {
            Enlist(component, Starting);
        } else {
            Enlist(component, Fixed);
            Enlist(component, Update);
            Enlist(component, Late);
        }
        Guarded("OnEnable", [&] { component.OnEnable(); });
    } else {
        Delist(component, Starting);
        Delist(component, Fixed);
        Delist(component, Update);
        Delist(component, Late);
        Guarded("OnDisable", [&] { component.OnDisable(); });
    }
}

void Scene::SetActive(GameObject& object, bool active) {
    if (object.activeSelf == active || object.IsDestroyed()) {
        return;
    }
    object.activeSelf = active;
    const Transform* parent = object.transformState.parent;
    // Under an inactive parent only activeSelf changes; the hooks then wait until the parent
    // becomes active.
    RefreshActivity(object, parent ? parent->gameObject().activeInHierarchy : true);
}

void Scene::RefreshActivity(GameObject& object, bool parentActive) {
    const bool nowActive = object.activeSelf && parentActive && !object.IsDestroyed();
    // Children depend on this object only through activeInHierarchy, so when that stays the same
    // the whole subtree can be skipped.
    if (nowActive == object.activeInHierarchy) {
        return;
    }
    object.activeInHierarchy = nowActive;
    // Parents are told first when activating, children first when deactivating.
    if (nowActive) {
        for (std::size_t i = 0; i < object.components.size(); ++i) {
            RefreshComponent(*object.components[i]);
        }
    }
    // A copy, since hooks run below may reparent or destroy children and so change the live list.
    const std::vector<Transform*> children = object.transformState.children;
    for (Transform* child : children) {
        // Reads the field again instead of using nowActive, because a hook above may have switched
        // this object off meanwhile.
        RefreshActivity(child->gameObject(), object.activeInHierarchy);
    }
    if (!nowActive) {
        for (std::size_t i = 0; i < object.components.size(); ++i) {
            Component& component = *object.components[i];
            // Deactivating an object ends its components' tasks, even those of disabled
            // components. Disabling a single component goes through RefreshComponent alone, which
            // leaves tasks running.
            component.StopAllTasks();
            RefreshComponent(component);
        }
    }
}

void Scene::Reparent(Transform& child, Transform* newParent, bool worldPositionStays) {
    if (newParent == child.parent) {
        return;
    }
    // Starts at newParent itself, so making a transform its own parent is refused as well. A cycle
    // would make walks up the parent chain endless.
    for (Transform* at = newParent; at; at = at->parent) {
        if (at == &child) {
            Log::Error("{} cannot become a child of its own descendant", child.gameObject().Name());
            return;
        }
    }
    // Read before the links change, because the world pose is worked out through the old parent.
    const Vector3 position = child.Position();
    const Quaternion rotation = child.Rotation();
    const Vector3 scale = child.LossyScale();

    auto& oldSiblings = child.parent ? child.parent->children : roots;
    oldSiblings.erase(std::find(oldSiblings.begin(), oldSiblings.end(), &child));
    child.parent = newParent;
    (newParent ? newParent->children : roots).push_back(&child);
    child.dirty = false;
    child.MarkDirty();

    if (worldPositionStays) {
        child.SetPosition(position);
        child.SetRotation(rotation);
        const Vector3 parentScale = newParent ? newParent->LossyScale() : Vector3(1);
        // World scale 6 under a parent scale of 2 gives a local scale of 3. An axis where the
        // parent's scale is 0 keeps the world value instead of dividing by zero.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        child.SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    // Comes last, so OnEnable and OnDisable hooks see the new parent and the final pose.
    RefreshActivity(child.gameObject(), newParent ? newParent->gameObject().activeInHierarchy : true);
}

void Scene::SetSiblingIndex(Transform& child, int index) {
    auto& siblings = child.parent ? child.parent->children : roots;
    siblings.erase(std::find(siblings.begin(), siblings.end(), &child));
    // The child is already out of the list, so its size is the last valid position: with three
    // siblings, index 5 clamps to 2, the end, and -1 clamps to 0.
    const auto clamped = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(clamped), &child);
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        const std::size_t slash = nameOrPath.find('/');
        // The part before the first slash names a root and the rest is searched below it:
        // "UI/Menu/Play" looks for "Menu/Play" under "UI". Roots sharing a name are tried in turn
        // until one leads to an active object.
        for (Transform* root : roots) {
            if (root->gameObject().Name() == nameOrPath.substr(0, slash)) {
                Transform* found = root->Find(nameOrPath.substr(slash + 1));
                if (found && found->gameObject().ActiveInHierarchy()) {
                    return &found->gameObject();
                }
            }
        }
        return nullptr;
    }
    // Searches in storage order, which destruction reshuffles, so which of several active objects
    // with the same name is found is not fixed.
    for (const auto& object : objects) {
        if (object->Name() == nameOrPath && object->ActiveInHierarchy() && !object->IsDestroyed()) {
            return object.get();
        }
    }
    return nullptr;
}

// ---- Copying ------------------------------------------------------------------------------------

namespace {

class CopyContext final : public ReferenceContext {
public:
    // Holds both objects and components. Whatever is not in it lies outside the copied tree, and a
    // reference to it stays as it was.
    std::unordered_map<const Object*, Object*> copies;
    Object* MapCopy(Object* original) const override {
        const auto it = copies.find(original);
        return it == copies.end() ? original : it->second;
    }
};

} // namespace

GameObject* Scene::Instantiate(const GameObject& original, Transform* parent) {
    CopyContext context;
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;

    // First the bare tree, so that every reference inside it has a copy to point at.
    std::function<GameObject*(const GameObject&, Transform*)> copyTree = [&](const GameObject& source,
                                                                             Transform* into) {
        auto copy = std::make_unique<GameObject>(*this, source.Name());
        GameObject* raw = copy.get();
        raw->activeSelf = source.activeSelf;
        raw->layer = source.layer;
        raw->tag = source.tag;
        raw->transformState.localPosition = source.transformState.localPosition;
        raw->transformState.localRotation = source.transformState.localRotation;
        raw->transformState.localScale = source.transformState.localScale;
        // Follows the activeSelf assignment, from which Adopt works out activeInHierarchy.
        Adopt(std::move(copy), into);
        context.copies[&source] = raw;
        pairs.push_back({&source, raw});
        for (const Transform* child : source.transformState.children) {
            if (!child->gameObject().IsDestroyed()) {
                copyTree(child->gameObject(), &raw->transformState);
            }
        }
        return raw;
    };
    GameObject* root = copyTree(original, parent);

    std::vector<std::pair<const Component*, Component*>> componentPairs;
    for (auto [source, copy] : pairs) {
        for (const auto& component : source->components) {
            if (component->IsDestroyed()) {
                continue;
            }
            const TypeEntry* entry = types.Find(*component);
            // An unregistered type can't be constructed here, so that component is logged and left
            // out while the rest of the copy goes on.
            if (!entry || !entry->create) {
                Log::Error("Cannot copy {} of {}: its type is not registered", ShortTypeName(*component),
                           source->Name());
                continue;
            }
            auto made = entry->create();
            Component* raw = made.get();
            raw->enabled = component->enabled;
            // Attached without hooks: the properties are still at their defaults, and OnCreate
            // should see the copied values.
            AttachComponent(*copy, std::move(made), false);
            context.copies[component.get()] = raw;
            componentPairs.push_back({component.get(), raw});
        }
    }
    // Runs once all components have been made, so a handle to a component later in the tree
    // already has a copy to map to.
    for (auto [source, copy] : componentPairs) {
        const TypeEntry* entry = types.Find(*source);
        // The property table works on untyped pointers to its own class, and entry->self converts
        // a Component pointer to that. The source is only read, despite the const_cast.
        entry->properties.CopyAll(entry->self(copy), entry->self(const_cast<Component*>(source)), context);
    }
    // Activity was settled as the tree was adopted; the hooks run children first.
    RunCreateHooks(*root);
    return root;
}

// ---- Destruction --------------------------------------------------------------------------------

void Scene::Destroy(Object* target, float delaySeconds) {
    if (!target || target->IsDestroyed()) {
        return;
    }
    // Even with no delay the target lives until RunDestruction. The lifeline lets that method
    // notice a target that has died by then, so asking twice does no harm.
    pendingDestroys.push_back({target->GetLifeline(), target, Time::TimeSinceStart() + delaySeconds});
}

// Runs the hooks and unlinks the target at once, but its memory stays until RunDestruction, so a
// component may destroy itself from its own hook.
void Scene::DestroyImmediate(Object* target) {
    if (!target || target->IsDestroyed()) {
        return;
    }
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        DestroyObjectNow(*object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        DestroyComponentNow(*component);
    }
}

void Scene::DestroyComponentNow(Component& component) {
    if (component.IsDestroyed()) {
        return;
    }
    component.StopAllTasks();
    CancelDelayedCalls(component, {}, true);
    if (component.enabledInScene) {
        // Cleared before the hook, so a refresh or destruction started from OnDisable does not run
        // it a second time.
        component.enabledInScene = false;
        Delist(component, Starting);
        Delist(component, Fixed);
        Delist(component, Update);
        Delist(component, Late);
        Guarded("OnDisable", [&] { component.OnDisable(); });
    }
    // OnDestroy pairs with OnCreate: a component whose OnCreate never ran gets neither.
    if (component.created) {
        Guarded("OnDestroy", [&] { component.OnDestroy(); });
    }
    UnindexComponent(component);
    component.EndLife();
    // The memory moves to the dead list, freed at the end of the frame.
    auto& list = component.owner->components;
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& held) { return held.get() == &component; });
    if (it != list.end()) {
        deadComponents.push_back(std::move(*it));
        list.erase(it);
    }
}

void Scene::DestroyObjectNow(GameObject& object) {
    if (object.IsDestroyed()) {
        return;
    }
    // Deactivate first so that the whole tree gets OnDisable, then destroy children first.
    if (object.activeInHierarchy) {
        object.activeSelf = false;
        RefreshActivity(object, false);
    }
    // A copy, since each child takes itself out of the live list as it is destroyed.
    const std::vector<Transform*> children = object.transformState.children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        DestroyObjectNow((*it)->gameObject());
    }
    for (std::size_t i = object.components.size(); i-- > 0;) {
        // A hook may have removed further components, so the index is checked against the current
        // size before use.
        if (i < object.components.size()) {
            DestroyComponentNow(*object.components[i]);
        }
    }
    object.EndLife();
    auto& siblings = object.transformState.parent ? object.transformState.parent->children : roots;
    siblings.erase(std::find(siblings.begin(), siblings.end(), &object.transformState));
    object.transformState.parent = nullptr;

    // Read only after the hooks, because objects destroyed by them may have moved this one to
    // another slot.
    const std::size_t slot = object.sceneSlot;
    std::unique_ptr<GameObject> owned = std::move(objects[slot]);
    // The last object fills the gap: removing slot 1 of five moves the object from slot 4 to slot
    // 1. When the removed object is itself last, its entry is already null and must not be
    // dereferenced.
    if (slot + 1 != objects.size()) {
        objects[slot] = std::move(objects.back());
        objects[slot]->sceneSlot = slot;
    }
    objects.pop_back();
    deadObjects.push_back(std::move(owned));
}

void Scene::RunDestruction() {
    const double now = Time::TimeSinceStart();
    // Due entries are taken out first, because the hooks run below may call Destroy and grow
    // pendingDestroys. Such new requests wait for the next run.
    std::vector<PendingDestroy> due;
    // Compacts in place: entries still waiting slide forward, while due ones and those with a dead
    // target drop out.
    auto keep = pendingDestroys.begin();
    for (auto& pending : pendingDestroys) {
        if (!pending.target.Alive()) {
            continue;
        }
        if (pending.due <= now + 1e-9) {
            due.push_back(pending);
        } else {
            *keep++ = pending;
        }
    }
    pendingDestroys.erase(keep, pendingDestroys.end());
    for (auto& pending : due) {
        // Checked again, since destroying an earlier entry may have taken this one with it, as
        // with a parent and its child.
        if (pending.target.Alive()) {
            DestroyImmediate(pending.object);
        }
    }
    ReleaseFinishedTasks();
    deadComponents.clear();
    deadObjects.clear();
}

// ---- Frame lists --------------------------------------------------------------------------------

void Scene::Enlist(Component& component, ListKind kind) {
    if (component.listSlots[kind] != NoSlot) {
        return;
    }
    // Starting has no such flag and accepts any component.
    if ((kind == Fixed && !component.wantsFixedUpdate) || (kind == Update && !component.wantsUpdate) ||
        (kind == Late && !component.wantsLateUpdate)) {
        return;
    }
    component.listSlots[kind] = lists[kind].size();
    lists[kind].push_back(&component);
}

void Scene::Delist(Component& component, ListKind kind) {
    const std::size_t slot = component.listSlots[kind];
    if (slot == NoSlot) {
        return;
    }
    // Leaves a hole instead of erasing, because a Run method may be walking this list by index.
    // Compact closes it afterwards.
    lists[kind][slot] = nullptr;
    component.listSlots[kind] = NoSlot;
    listHoles[kind] = true;
}

void Scene::Compact(ListKind kind) {
    if (!listHoles[kind]) {
        return;
    }
    auto& list = lists[kind];
    // Keeps the order and renumbers the slots: [A, null, C] becomes [A, C] and C's slot goes from
    // 2 to 1. Must not run while the list is being walked.
    std::size_t kept = 0;
    for (Component* component : list) {
        if (component) {
            component->listSlots[kind] = kept;
            list[kept++] = component;
        }
    }
    list.resize(kept);
    listHoles[kind] = false;
}

void Scene::RunStarts() {
    // Components enabled while starting others wait for the next frame.
    const std::size_t count = lists[Starting].size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = lists[Starting][i];
        if (!component) {
            continue;
        }
        Delist(*component, Starting);
        // Set before the hook, so a component that disables and enables itself in OnStart joins
        // the frame lists instead of queuing for a second start.
        component->started = true;
        Guarded("OnStart", [&] { component->OnStart(); });
        // OnStart may have disabled or destroyed the component, in which case it must not enter
        // the frame lists.
        if (component->enabledInScene && !component->IsDestroyed()) {
            Enlist(*component, Fixed);
            Enlist(*component, Update);
            Enlist(*component, Late);
        }
    }
    Compact(Starting);
}

void Scene::RunFixedUpdate(float fixedDeltaTime) {
    // Fixed up front, so components enlisted during the pass first run in the next one.
    const std::size_t count = lists[Fixed].size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = lists[Fixed][i]) {
            Guarded("OnFixedUpdate", [&] { component->OnFixedUpdate(fixedDeltaTime); });
            // A component leaves the list by clearing this flag. Setting it again has no effect
            // here until something calls Enlist, as enabling does.
            if (!component->wantsFixedUpdate) {
                Delist(*component, Fixed);
            }
        }
    }
    Compact(Fixed);
}

void Scene::RunUpdate(float deltaTime) {
    const std::size_t count = lists[Update].size();
    for (std::size_t i = 0; i < count; ++i) {
        // Null when an earlier component in this pass disabled or destroyed this one, which then
        // gets no update.
        if (Component* component = lists[Update][i]) {
            Guarded("OnUpdate", [&] { component->OnUpdate(deltaTime); });
            if (!component->wantsUpdate) {
                Delist(*component, Update);
            }
        }
    }
    Compact(Update);
}

void Scene::RunLateUpdate(float deltaTime) {
    const std::size_t count = lists[Late].size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = lists[Late][i]) {
            Guarded("OnLateUpdate", [&] { component->OnLateUpdate(deltaTime); });
            // The component may have been destroyed by its own hook; its memory is still there,
            // and Delist does nothing for one already off the list.
            if (!component->wantsLateUpdate) {
                Delist(*component, Late);
            }
        }
    }
    Compact(Late);
}

// ---- Type index ---------------------------------------------------------------------------------

void Scene::IndexComponent(Component& component) {
    const std::type_index type(typeid(component));
    // The index offered is that of the bucket added next, so a type seen for the first time gets a
    // new bucket and a known type keeps its old one.
    auto [it, added] = bucketOfType.try_emplace(type, buckets.size());
    if (added) {
        buckets.emplace_back();
    }
    auto& members = buckets[it->second].members;
    component.typeSlot = members.size();
    members.push_back(&component);
}

void Scene::UnindexComponent(Component& component) {
    const auto it = bucketOfType.find(typeid(component));
    if (it == bucketOfType.end() || component.typeSlot == NoSlot) {
        return;
    }
    auto& members = buckets[it->second].members;
    const std::size_t slot = component.typeSlot;
    // The last member fills the gap. If the component is itself last, these lines assign it to
    // itself, which is why its typeSlot is reset only at the end.
    members[slot] = members.back();
    members[slot]->typeSlot = slot;
    members.pop_back();
    component.typeSlot = NoSlot;
}

void Scene::ForEachOfType(std::type_index type, void* (*cast)(Component*), bool includeInactive,
                          const std::function<bool(void*)>& visit) {
    auto& verdicts = searchVerdicts[type];
    // Verdicts are remembered per searched type and bucket: -1 unknown, 0 no match, 1 match.
    // Growing adds -1 for new buckets and keeps earlier answers.
    verdicts.resize(buckets.size(), -1);
    for (std::size_t b = 0; b < buckets.size(); ++b) {
        auto& members = buckets[b].members;
        if (members.empty() || verdicts[b] == 0) {
            continue;
        }
        if (verdicts[b] < 0) {
            // One member answers for the whole bucket, since all in it have the same dynamic type.
            verdicts[b] = cast(members.front()) ? 1 : 0;
            if (verdicts[b] == 0) {
                continue;
            }
        }
        // A copy: the visitor may add or destroy components.
        const std::vector<Component*> snapshot = members;
        for (Component* component : snapshot) {
            // Components destroyed by an earlier visit are still in the snapshot and are passed
            // over. Only the object's activity counts here: a disabled component on an active
            // object is visited.
            if (component->IsDestroyed() || (!includeInactive && !component->owner->activeInHierarchy)) {
                continue;
            }
            if (!visit(cast(component))) {
                return;
            }
        }
    }
}

// ---- Tasks and delayed calls --------------------------------------------------------------------

TaskId Scene::StartTask(Component& owner, Task task) {
    auto handle = task.Release();
    if (!handle || owner.IsDestroyed()) {
        // Release has taken the frame out of the Task, so it must be destroyed here or it would
        // leak.
        if (handle) {
            handle.destroy();
        }
        return TaskId{0};
    }
    auto record = std::make_unique<TaskRecord>();
    record->outermost = handle;
    record->innermost = handle;
    record->owner = &owner;
    record->id = ++lastTaskId;
    handle.promise().record = record.get();
    TaskRecord& raw = *record;
    tasks.push_back(std::move(record));
    owner.tasks.push_back(&raw);
    if (!owner.owner->activeInHierarchy) {
        // Like any task of an inactive object, it ends before it begins.
        StopTask(raw);
        return TaskId{raw.id};
    }
    // The task runs up to its first suspension before StartTask returns. Even if it finishes, the
    // record stays until ReleaseFinishedTasks, so its id can still be read.
    ResumeTask(raw);
    return TaskId{raw.id};
}

void Scene::ResumeTask(TaskRecord& record) {
    record.wait = TaskWait{};
    // While this is set, StopTask only marks the record; destroying a coroutine frame that is
    // executing would be undefined behaviour.
    record.running = true;
    // Resumes the deepest task waiting, while the outermost handle is the one used for errors and
    // destruction.
    record.innermost.resume();
    record.running = false;
    if (record.finished) {
        // The error lives in the promise, inside the frame, so it has to be reported before
        // StopTask destroys that frame.
        auto handle = Task::Handle::from_address(record.outermost.address());
        if (handle.promise().error) {
            ReportEscapedException(handle.promise().error, "task");
        }
    }
    if (record.finished || record.stopped) {
        StopTask(record);
    }
}

void Scene::StopTask(TaskRecord& record) {
    record.stopped = true;
    if (record.running) {
        return; // Ends when it next suspends.
    }
    if (record.outermost) {
        auto frame = record.outermost;
        // Cleared before destroy, so a destructor in the frame that stops this task again finds
        // nothing left to destroy.
        record.outermost = {};
        frame.destroy();
    }
    if (record.owner) {
        auto& owned = record.owner->tasks;
        owned.erase(std::remove(owned.begin(), owned.end(), &record), owned.end());
        record.owner = nullptr;
    }
}

void Scene::RunDueTasks(bool endOfFrame) {
    const FrameTime& time = Engine::Current().Time();
    const double real = Time::RealtimeSinceStartup();
    const std::size_t count = tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Refers to the record, not to its vector entry, so it stays valid when a resumed task
        // starts others and the vector grows.
        TaskRecord& record = *tasks[i];
        if (record.stopped || record.finished || !record.outermost) {
            continue;
        }
        const TaskWait& wait = record.wait;
        const auto holds = [&] {
            try {
                return wait.condition();
            } catch (...) {
                ReportEscapedException(std::current_exception(), "task condition");
                StopTask(record);
                return false;
            }
        };
        bool due = false;
        switch (wait.kind) {
        case TaskWait::Kind::None:
            break;
        case TaskWait::Kind::NextFrame:
            // Strictly later, so a wait begun in this frame is not over within the same frame.
            due = !endOfFrame && time.frameCount > wait.frame;
            break;
        case TaskWait::Kind::GameSeconds:
            due = !endOfFrame && time.time + 1e-9 >= wait.until;
            break;
        case TaskWait::Kind::RealSeconds:
            due = !endOfFrame && real >= wait.until;
            break;
        case TaskWait::Kind::EndOfFrame:
            due = endOfFrame;
            break;
        case TaskWait::Kind::Condition:
            // The frame test comes first, so the condition is not called in the frame where the
            // wait began.
            due = !endOfFrame && time.frameCount > wait.frame && holds();
            break;
        case TaskWait::Kind::Delivery:
            // Checked in both passes of a frame and without a frame test, so it can resume in the
            // frame where it began to wait.
            due = holds();
            break;
        }
        // The condition itself may have stopped the task, even while returning true.
        if (due && !record.stopped) {
            ResumeTask(record);
        }
    }
}

void Scene::ReleaseFinishedTasks() {
    // A record that is stopped but still running is kept, since ResumeTask goes on using it once
    // the coroutine suspends.
    tasks.erase(std::remove_if(tasks.begin(), tasks.end(),
                               [](const auto& record) { return record->stopped && !record->running; }),
                tasks.end());
}

void Scene::RunTasks() {
    RunDueTasks(false);
    RunDelayedCalls();
}

void Scene::RunEndOfFrameTasks() {
    RunDueTasks(true);
}

void Scene::AddDelayedCall(DelayedCall call) {
    delayedCalls.push_back(std::move(call));
}

void Scene::CancelDelayedCalls(const Component& owner, std::string_view key, bool anyKey) {
    for (auto& call : delayedCalls) {
        if (call.owner == &owner && (anyKey || call.key == key)) {
            // Only marked, because the cancelling code may itself run inside RunDelayedCalls,
            // which erases marked entries after its loop.
            call.cancelled = true;
        }
    }
}

bool Scene::HasDelayedCall(const Component& owner, std::string_view key) const {
    return std::any_of(delayedCalls.begin(), delayedCalls.end(), [&](const DelayedCall& call) {
        return call.owner == &owner && call.key == key && !call.cancelled;
    });
}

void Scene::RunDelayedCalls() {
    const double now = Time::TimeSinceStart();
    // Calls added by the calls run here lie past this count and wait for the next pass.
    const std::size_t count = delayedCalls.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (delayedCalls[i].cancelled || delayedCalls[i].due > now + 1e-9) {
            continue;
        }
        // Copy the call out: running it may add delayed calls and move the list.
        std::function<void()> call = delayedCalls[i].call;
        if (delayedCalls[i].repeat > 0) {
            // Counted from the due time, not from now, so lateness does not add up: a call due at
            // 2.0 with repeat 0.5 that runs at 2.1 is next due at 2.5.
            delayedCalls[i].due += delayedCalls[i].repeat;
        } else {
            // Marked before running, so within a one-shot call HasDelayedCall no longer counts it,
            // and the call may add itself again.
            delayedCalls[i].cancelled = true;
        }
        Guarded("delayed call", call);
    }
    delayedCalls.erase(std::remove_if(delayedCalls.begin(), delayedCalls.end(),
                                      [](const DelayedCall& call) { return call.cancelled; }),
                       delayedCalls.end());
}

} // namespace korvel
