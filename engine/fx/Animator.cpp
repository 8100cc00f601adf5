// Animator: bool parameters by name.
#include "engine/fx/Animator.h"

#include "engine/core/Log.h"

namespace engine {

// Keeps flags in a map by name. AddBool creates or overwrites an entry, while SetBool changes only
// one that is already there, so a mistyped name cannot add a parameter.
void Animator::AddBool(std::string name, bool value) {
    bools_.insert_or_assign(std::move(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetBool(std::string_view name, bool value) {
    const auto it = bools_.find(name);
    if (it == bools_.end()) {
        Log::Warning("Animator: no bool parameter \"" + std::string(name) + "\"");
        return;
    }
    it->second = value;
}

}  // namespace engine
