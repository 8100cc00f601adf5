// AttributeSources: the name-to-source table behind the attribute values.
#include "game/targeting/conditions/AttributeSources.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {

// Entries sit in a vector searched by exact name, and an entry's index is the slot that reads use.
// Both adding methods replace or append here, then call Changed to rebuild the packed readings in
// the same order.
template <typename Entries, typename Entry>
void Put(Entries& entries, Entry entry) {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const Entry& other) { return other.name == entry.name; });
    // Assigning in place keeps the name's slot and its position in the order.
    if (found != entries.end()) {
        *found = std::move(entry);
    } else {
        entries.push_back(std::move(entry));
    }
}

}  // namespace

void AttributeSources::Add(std::string name, Source source) {
    Put(entries_, Entry{std::move(name), std::move(source), std::nullopt});
    Changed();
}

void AttributeSources::AddValue(std::string name, std::optional<std::string> value) {
    Put(entries_, Entry{std::move(name), nullptr, std::move(value)});
    Changed();
}

void AttributeSources::Changed() {
    ++version_;
    // Growing entries_ can move the strings the views point into, so every reading is rebuilt, not
    // just the changed one.
    readings_.clear();
    for (const Entry& entry : entries_) {
        readings_.push_back(entry.source  ? Reading{{}, Kind::Function}
                            : entry.value ? Reading{*entry.value, Kind::Value}
                                          : Reading{{}, Kind::NoValue});
    }
}

std::optional<std::size_t> AttributeSources::Find(std::string_view name) const {
    for (std::size_t slot = 0; slot < entries_.size(); ++slot) {
        if (entries_[slot].name == name) {
            return slot;
        }
    }
    return std::nullopt;
}

}  // namespace game
