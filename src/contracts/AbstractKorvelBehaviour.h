#pragma once

#include "contracts/IKorvelBehaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

#include <string>

namespace Korvel {

class IView;

/// Base of every behaviour. Its public properties are the arguments a backend record may set;
/// they are written just after the component is created, so code that runs in OnCreate or
/// OnEnable still sees the defaults: a behaviour reads its arguments in `Init` or later.
///
/// A subclass's table takes in these two arguments with `properties.Include<AbstractKorvelBehaviour>()`;
/// a subclass without a Describe of its own gets them by itself.
class AbstractKorvelBehaviour : public korvel::Component, public IKorvelBehaviour {
public:
    template <class T>
    static void Describe(korvel::Properties<T>& properties) {
        properties.Argument("Id", &AbstractKorvelBehaviour::Id).Hint("NoModificationAllowed");
        properties.Argument("InitInStart", &AbstractKorvelBehaviour::InitInStart);
    }

    /// Launchers find their target behaviour by it (exact match).
    std::string Id;
    /// Started by the content controller once the trigger's content is in place; otherwise only a
    /// launcher starts it. Subclasses may set another default in their constructor.
    bool InitInStart = true;

    void Init() override {}
    void OnTrackingFound() override {}
    void OnTrackingLost() override {}

    /// The content view on the same object; null for trigger behaviours.
    IView* GetView() const;

protected:
    AbstractKorvelBehaviour() = default;

    /// Raises BehaviourDone when anyone listens.
    void Done();
};

} // namespace Korvel
