// DebugPanel: timing the hold and choosing which debug view it opens.
#include "game/ui/DebugPanel.h"

#include "engine/core/Scene.h"
#include "game/core/ServiceContainer.h"
#include "game/ui/DebugView.h"
#include "game/ui/IViewContainer.h"
#include "game/ui/PreDebugView.h"

namespace game {

void DebugPanel::StartClickRealDebug() {
    debugClick_ = GetScene().Time().unscaledTime;
}

void DebugPanel::EndClickReadDebug() {
    IViewContainer& views = *ServiceContainer::Container().Get<IViewContainer>();
    // The immediate route is tested first, so the hold time doesn't matter there. Otherwise, with
    // a WaitTime of 3, a press at 10.0 released at 12.9 opens nothing, while one released at 13.0
    // opens PreDebugView.
    if (views.GetView<DebugView>(true).OpensAtOnce()) {
        views.ShowView<DebugView>();
    } else if (GetScene().Time().unscaledTime - debugClick_ >= WaitTime) {
        views.ShowView<PreDebugView>();
    }
}

}  // namespace game
