// NumberField: a whole number typed on its own keys (digits, a minus sign and an erase key),
// shown in its label. The game takes no keyboard text, so the debug view's level field is typed
// this way on every device.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneBehaviour.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace game {

class NumberField : public engine::SceneBehaviour {
public:
    // Enough for any level number and a sign, short enough that it always parses.
    static constexpr std::size_t kMaxLength = 4;

    // Set by the template; objects of the field's view, living as long as it.
    engine::TextLabel* Label = nullptr;
    // Key i types digit i.
    std::vector<engine::Button*> DigitKeys;
    engine::Button* MinusKey = nullptr;
    engine::Button* EraseKey = nullptr;

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // The typed text as a whole number, nothing when it is empty or not a number.
    std::optional<int> Number() const;

    // A digit, or '-' at the front; anything past the field's length is dropped.
    void Type(char key);
    void Erase();

    void OnCreate() override;

private:
    std::string text_;
};

}  // namespace game
