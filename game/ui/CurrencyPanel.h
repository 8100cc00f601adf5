// CurrencyPanel: a label that shows one stored currency's count and follows its changes.
#pragma once

#include <cstdint>

#include "engine/core/SceneBehaviour.h"
#include "game/economy/CurrencyType.h"

namespace engine {
class TextLabel;
}

namespace game {

class CurrencyPanel : public engine::SceneBehaviour {
public:
    CurrencyType Currency = CurrencyType::hard_curr;
    // On the panel's object or a child: it lives as long as the panel.
    engine::TextLabel* CurrencyText = nullptr;

    void OnCreate() override;

protected:
    virtual void UpdateView(std::int64_t count);
};

}  // namespace game
