// BaseView: base of every screen and pop-up. A view is shown by activating its object and
// hidden by deactivating it; it is made once from its template and never destroyed.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/SceneBehaviour.h"

namespace engine {
class CanvasScaler;
}

namespace game {

class BaseView : public engine::SceneBehaviour {
public:
    engine::Event<BaseView&> OnOpen;
    engine::Event<BaseView&> OnClose;

    // The view object's own active flag, not whether its parents are active.
    bool IsOpen() const;

    // Called once, by the view container, right after the view is made.
    virtual void Initialize() {}
    // To the front of its siblings, then open.
    virtual void Show();
    virtual void Hide();

    void CorrectCanvasScaler(float match);
    void SetCanvasScaler(engine::CanvasScaler* scaler) { canvasScaler_ = scaler; }

protected:
    engine::CanvasScaler* Canvas() const { return canvasScaler_; }
    void ViewOpen();

private:
    void ViewClose();

    // Lives on the view's own object or a child, so as long as the view.
    engine::CanvasScaler* canvasScaler_ = nullptr;
};

}  // namespace game
