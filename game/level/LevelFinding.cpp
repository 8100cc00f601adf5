// LevelFinding: the one-line form of a finding.
#include "game/level/LevelFinding.h"

#include <algorithm>

namespace game {

// Turns one finding into a single printable line and tells whether a list holds an error; warnings
// alone, or an empty list, do not count as errors.
std::string LevelFinding::ToString() const {
    std::string line = File + (IsError() ? ": error: " : ": warning: ");
    if (!Field.empty()) {
        line += Field + ": ";
    }
    return line + Text;
}

bool HasErrors(const LevelFindings& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const LevelFinding& finding) { return finding.IsError(); });
}

}  // namespace game
