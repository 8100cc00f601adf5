/*
 * Keeps one handler chain per event type, handing out shared ownership so that a replaced chain
 * lives until its last publish ends.
 */
#include "game/core/EventBus.h"

namespace game {

std::shared_ptr<const EventChainBase> EventBus::FindChain(std::type_index type) const {
    auto it = subscribers_.find(type);
    return it == subscribers_.end() ? nullptr : it->second;
}

void EventBus::ReplaceChain(std::type_index type, const ChainEdit& edit, bool createIfMissing) {
    std::lock_guard guard(lock_);
    auto it = subscribers_.find(type);
    if (it == subscribers_.end()) {
        if (createIfMissing) {
            if (auto chain = edit(nullptr)) {
                subscribers_.emplace(type, std::move(chain));
            }
        }
        // Unsubscribe relies on this return: its edit dereferences the old chain and must not be
        // given null.
        return;
    }
    if (auto chain = edit(it->second.get())) {
        it->second = std::move(chain);
    } else {
        subscribers_.erase(it);
    }
}

}  // namespace game
