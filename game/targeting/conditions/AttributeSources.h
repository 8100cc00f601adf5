// AttributeSources: a table from attribute name to the function producing its current value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class AttributeSources {
public:
    // Writes the attribute's current value into `value` (whose capacity is reused between
    // reads) and returns true, or returns false when the source has no value at all. A source
    // that cannot produce its value throws; the condition engine turns that into a failed test.
    using Source = std::function<bool(std::string& value)>;

    AttributeSources() = default;
    AttributeSources(const AttributeSources& other) : entries_(other.entries_) { Changed(); }
    AttributeSources& operator=(const AttributeSources& other) {
        entries_ = other.entries_;
        Changed();
        return *this;
    }
    // Moving keeps the entries' storage, so the packed views stay valid.
    AttributeSources(AttributeSources&&) noexcept = default;
    AttributeSources& operator=(AttributeSources&&) noexcept = default;
    ~AttributeSources() = default;

    // Adds a source, or replaces the one already under that name (names match exactly).
    void Add(std::string name, Source source);
    // A source that always yields `value` (no value at all when it is absent), read in place.
    void AddValue(std::string name, std::optional<std::string> value);

    // The slot of the name's source, for repeated reads without a look-up.
    std::optional<std::size_t> Find(std::string_view name) const;
    // The source's current value, or nothing when it has none. A function source writes into
    // `buffer` and the view is of it; a fixed value is viewed where it is kept. The view is
    // valid until the next read or change.
    std::optional<std::string_view> Read(std::size_t slot, std::string& buffer) const {
        const Reading& reading = readings_[slot];
        if (reading.kind == Kind::Function) {
            buffer.clear();
            if (!entries_[slot].source(buffer)) {
                return std::nullopt;
            }
            return std::string_view(buffer);
        }
        if (reading.kind == Kind::NoValue) {
            return std::nullopt;
        }
        return reading.value;
    }

    std::size_t Count() const { return entries_.size(); }
    std::string_view NameAt(std::size_t slot) const { return entries_[slot].name; }
    // Changes with every Add, so readers holding slots know when to look names up again.
    std::uint64_t Version() const { return version_; }

private:
    struct Entry {
        std::string name;
        // Empty for a fixed value.
        Source source;
        std::optional<std::string> value;
    };

    enum class Kind : std::uint8_t { Function, Value, NoValue };
    // What a read needs of each entry, packed apart from the names and functions so reading
    // a value touches little memory; rebuilt whenever an entry changes.
    struct Reading {
        std::string_view value;
        Kind kind = Kind::Function;
    };

    void Changed();

    std::vector<Entry> entries_;
    std::vector<Reading> readings_;
    std::uint64_t version_ = 0;
};

}  // namespace game
