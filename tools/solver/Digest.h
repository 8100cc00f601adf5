// Digest: a 64-bit FNV-1a hash fed value by value, so a play's state can be compared or printed
// as one figure. Floats go in rounded, so the last bits of a position do not split states.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tools {

class Digest {
public:
    void Add(std::string_view text) {
        for (const char c : text) {
            AddByte(static_cast<unsigned char>(c));
        }
        AddByte(0);
    }
    void Add(std::int64_t value) {
        for (int shift = 0; shift < 64; shift += 8) {
            AddByte(
                static_cast<unsigned char>((static_cast<std::uint64_t>(value) >> shift) & 0xff));
        }
    }
    // The value to the nearest multiple of `step`.
    void Add(double value, double step) {
        Add(static_cast<std::int64_t>(std::llround(value / step)));
    }

    std::uint64_t Value() const { return hash_; }
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

private:
    static constexpr std::uint64_t kOffset = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;

    void AddByte(unsigned char byte) {
        hash_ ^= byte;
        hash_ *= kPrime;
    }

    std::uint64_t hash_ = kOffset;
};

}  // namespace tools
