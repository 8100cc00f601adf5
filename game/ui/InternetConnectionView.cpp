// InternetConnectionView: the close button hides the screen.
#include "game/ui/InternetConnectionView.h"

#include "engine/ui/Button.h"

namespace game {

void InternetConnectionView::Initialize() {
    BaseView::Initialize();
    CloseButton->OnClick.Subscribe([this] { Hide(); });
}

}  // namespace game
