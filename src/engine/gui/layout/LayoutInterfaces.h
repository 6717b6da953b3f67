#pragma once

namespace korvel {

class ChangeKey;

/// What a component on a UI object says about the size its object would like. Negative values
/// mean "no opinion". Among the components of one object, the highest `LayoutPriority` with an
/// opinion wins, and at equal priority the larger value. The Calculate calls run bottom-up before
/// the sizes are read: horizontal first, then (with widths known) vertical.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    virtual int LayoutPriority() const { return 0; }
    /// Adds what its sizes depend on, so that a canvas lays out again when it changes.
    virtual void AddLayoutInputs(ChangeKey& key) const = 0;
};

/// Sets sizes and positions: of its children (a layout group) or of its own object (a fitter).
/// Runs top-down, horizontal first, after the sizes were calculated.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual void AddLayoutInputs(ChangeKey& key) const = 0;
};

/// A controller of its children's rectangles.
class ILayoutGroup : public ILayoutController {};

/// A controller of its own object's rectangle; runs before the object's groups.
class ILayoutSelfController : public ILayoutController {};

/// An object whose component says so is left out of its parent's layout group.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

} // namespace korvel
