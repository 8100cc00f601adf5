// ViewContainer: makes each view from its template under "Views/" + the view's class name,
// under the one UI root, and sets its canvas to match the screen's width or height.
#pragma once

#include <map>
#include <typeindex>

#include "game/ui/IViewContainer.h"
#include "game/ui/UIInitialData.h"

namespace game {

class ViewContainer final : public IViewContainer {
public:
    explicit ViewContainer(UIInitialData parameters);

    // 1 (scale by height) for screens relatively wider than 9:16, else 0 (scale by width).
    static float CanvasMatchFor(float width, float height);
    float Match() const { return match_; }

private:
    static constexpr float kPortraitRatio = 9.0f / 16.0f;

    BaseView* Cached(std::type_index type) const override;
    BaseView& Create(std::type_index type, const std::string& className, bool isHide,
                     TypeCheck isRightType) override;
    void CalculateCanvasMatch();

    const UIInitialData initial_;
    std::map<std::type_index, BaseView*> views_;
    float match_ = 0.5f;
};

}  // namespace game
