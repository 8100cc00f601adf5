// FieldFault: one fault a FieldReader found, naming the field by its path in the JSON.
#pragma once

#include <string>

namespace engine {

struct FieldFault {
    enum class Severity { Warning, Error };

    Severity Level = Severity::Error;
    // The field's path from the object read ("boxPool.container", "materials[2].color"); empty
    // when the fault is about that object itself.
    std::string Field;
    // What is wrong, to follow the field's name: "needs a number from 0 to 1, found number 1.5".
    std::string Text;

    bool IsError() const { return Level == Severity::Error; }
};

}  // namespace engine
