// NumberText: numbers written as the player's attributes and logs show them: the shortest text
// that reads back as the same number, with the current locale's decimal separator.
#pragma once

#include <string>

namespace game {

class NumberText {
public:
    // 12.0 as "12", 0.1f as "0.1" ("0,1" where the locale writes decimals with a comma).
    static std::string Of(double value);
    static std::string Of(float value);
};

}  // namespace game
