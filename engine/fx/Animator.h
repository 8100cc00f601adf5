// Animator: the named bool parameters an object's animation states switch on. Drawing code
// reads them; authored steps and game code set them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/SceneBehaviour.h"

namespace engine {

class Animator : public SceneBehaviour {
public:
    // Declares a parameter with its initial value (again: sets the value).
    void AddBool(std::string name, bool value);
    bool HasBool(std::string_view name) const { return bools_.find(name) != bools_.end(); }
    // An undeclared name reads false.
    bool GetBool(std::string_view name) const;
    // An undeclared name changes nothing and logs a warning naming it.
    void SetBool(std::string_view name, bool value);

    const std::map<std::string, bool, std::less<>>& Bools() const { return bools_; }

private:
    std::map<std::string, bool, std::less<>> bools_;
};

}  // namespace engine
