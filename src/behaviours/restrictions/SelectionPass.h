#pragma once

#include <cstdint>
#include <set>

namespace Korvel {
class IContentParent;
}

namespace Korvel::Restrictions {

/// The decisions of one trigger's sibling rules of one class: the content gate runs them all in
/// one go, so a pass is one content parent's decisions within one frame. A decision of another
/// parent or frame, or a second one by the same rule, belongs to a new pass, whatever the last
/// one left behind; a pass also ends once every sibling has decided.
class SelectionPass {
public:
    /// Before a decision: whether it opens a new pass (the caller then drops what the last pass
    /// selected). Counts the decision.
    bool Begin(const void* rule, const IContentParent* parent);
    /// After a decision: whether the pass is complete with `siblings` decisions (it is then over).
    bool Complete(int siblings);
    /// Decisions in the pass so far.
    int ContentsChecked() const { return contentsChecked; }

private:
    void reset();

    int contentsChecked = 0;
    bool open = false;
    const IContentParent* parent = nullptr;
    std::int64_t frame = -1;
    std::set<const void*> decided;
};

} // namespace Korvel::Restrictions
