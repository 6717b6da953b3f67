/*
 * Tells sibling rules when their shared selection starts and ends: a rule calls Begin before it
 * decides and Complete afterwards.
 */
#include "behaviours/restrictions/SelectionPass.h"

#include "engine/scene/Engine.h"

namespace Korvel::Restrictions {

bool SelectionPass::Begin(const void* rule, const IContentParent* contentParent) {
    const std::int64_t now = korvel::Time::FrameCount();
    const bool fresh = !open || contentParent != parent || now != frame || decided.count(rule) > 0;
    if (fresh) {
        reset();
        open = true;
        parent = contentParent;
        frame = now;
    }
    decided.insert(rule);
    ++contentsChecked;
    return fresh;
}

bool SelectionPass::Complete(int siblings) {
    if (contentsChecked < siblings) {
        return false;
    }
    reset();
    return true;
}

// `frame` keeps its old value: with `open` false the next Begin is fresh anyway and sets it.
void SelectionPass::reset() {
    open = false;
    contentsChecked = 0;
    parent = nullptr;
    decided.clear();
}

} // namespace Korvel::Restrictions
