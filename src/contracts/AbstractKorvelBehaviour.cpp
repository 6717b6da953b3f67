/*
 * Looks up the view on the behaviour's own object and signals completion to whoever listens to
 * BehaviourDone.
 */
#include "contracts/AbstractKorvelBehaviour.h"

#include "contracts/IView.h"

namespace Korvel {

IView* AbstractKorvelBehaviour::GetView() const {
    return GetComponent<IView>();
}

void AbstractKorvelBehaviour::Done() {
    if (BehaviourDone.HasListeners()) {
        BehaviourDone.Raise();
    }
}

} // namespace Korvel
