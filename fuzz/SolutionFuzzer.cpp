// SolutionFuzzer: a fuzzed solution file read as `railbox play` reads one. A refusal names the
// file; a solution read is written and read back to the same taps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/solver/Solution.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string file = "Fuzzed.json";
    std::string error;
    const auto solution = tools::Solution::Parse(text, file, &error);
    if (!solution) {
        if (!error.starts_with(file + ": ")) {
            __builtin_trap();
        }
        return 0;
    }
    const auto again = tools::Solution::Parse(solution->ToJson().dump(), file, &error);
    if (!again || again->Level != solution->Level || again->Taps.size() != solution->Taps.size()) {
        __builtin_trap();
    }
    for (std::size_t i = 0; i < again->Taps.size(); ++i) {
        if (again->Taps[i].Frame != solution->Taps[i].Frame) {
            __builtin_trap();
        }
    }
    return 0;
}
