// TypeRegistry: objects keyed by the interface type named at registration; the first
// registration of a key wins. The two process-wide registries are made of it.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace game {

template <class Marker>
class TypeRegistry {
public:
    // Stores the object under TKey unless the key is taken; returns what is stored under TKey.
    template <class TKey>
    TKey* Register(TKey* implementation) {
        static_assert(std::is_base_of_v<Marker, TKey>);
        entries_.try_emplace(std::type_index(typeid(TKey)), implementation);
        return Get<TKey>();
    }

    // Throws std::out_of_range for a key that was never registered.
    template <class TKey>
    TKey* Get() const {
        Marker* entry = entries_.at(std::type_index(typeid(TKey)));
        return dynamic_cast<TKey*>(entry);
    }

    // The object under TKey, or nullptr when the key was never registered: for what works
    // without it (views in tools and view tests).
    template <class TKey>
    TKey* Find() const {
        const auto it = entries_.find(std::type_index(typeid(TKey)));
        return it == entries_.end() ? nullptr : dynamic_cast<TKey*>(it->second);
    }

    template <class TKey>
    bool Has() const {
        return entries_.contains(std::type_index(typeid(TKey)));
    }

    // Forgets every entry, so a new run of the game in the same process starts empty.
    void Reset() { entries_.clear(); }

private:
    std::map<std::type_index, Marker*> entries_;
};

}  // namespace game
