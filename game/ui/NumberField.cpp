// NumberField: typing, erasing and reading the field's number.
#include "game/ui/NumberField.h"

#include <charconv>

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace game {

// Every entry of DigitKeys must be non-null, while the minus key, the erase key and the label may
// be absent.
void NumberField::OnCreate() {
    for (std::size_t digit = 0; digit < DigitKeys.size(); ++digit) {
        DigitKeys[digit]->OnClick.Subscribe(
            [this, digit] { Type(static_cast<char>('0' + digit)); });
    }
    if (MinusKey) {
        MinusKey->OnClick.Subscribe([this] { Type('-'); });
    }
    if (EraseKey) {
        EraseKey->OnClick.Subscribe([this] { Erase(); });
    }
    SetText(text_);
}

// Takes any text without the checks of Type, so Number has to cope with text that is no number.
void NumberField::SetText(std::string text) {
    text_ = std::move(text);
    if (Label) {
        Label->SetText(text_);
    }
}

std::optional<int> NumberField::Number() const {
    int number = 0;
    const char* end = text_.data() + text_.size();
    const auto [stop, fault] = std::from_chars(text_.data(), end, number);
    // Parsing must use up the whole text: "12a" stops at the 'a' and gives nothing, and a lone "-"
    // fails to parse.
    if (text_.empty() || fault != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return number;
}

void NumberField::Type(char key) {
    const bool digit = key >= '0' && key <= '9';
    // A minus counts only as the first character, so "-123" can be typed and fills the field,
    // while "1-" cannot.
    const bool sign = key == '-' && text_.empty();
    if ((digit || sign) && text_.size() < kMaxLength) {
        SetText(text_ + key);
    }
}

void NumberField::Erase() {
    if (!text_.empty()) {
        text_.pop_back();
        SetText(text_);
    }
}

}  // namespace game
