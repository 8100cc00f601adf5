// LevelFinding: one fault found in a level asset, naming the file and the field.
#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldFault.h"

namespace game {

struct LevelFinding {
    // The engine's reader reports in the same terms.
    using Severity = engine::FieldFault::Severity;

    Severity Level = Severity::Error;
    // The file as the reader was told it ("Levels/Json/Level2.json", "assets/Palettes/X.json").
    std::string File;
    // The field's path inside the file ("TrainListDatas[0].TrainDatas[1].CountWagons"); empty
    // when the finding is about the whole file.
    std::string Field;
    std::string Text;

    bool IsError() const { return Level == Severity::Error; }
    // "FILE: error: FIELD: TEXT", or "FILE: warning: TEXT" without a field.
    std::string ToString() const;
};

using LevelFindings = std::vector<LevelFinding>;

bool HasErrors(const LevelFindings& findings);

}  // namespace game
