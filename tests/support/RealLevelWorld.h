// RealLevelWorld: the game harness over the shipped levels (configurations, level files, maps),
// with level 3 as the tests were written for it (Level3Fixture), entered as the gameplay state
// enters a level.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/Level3Fixture.h"
#include "tests/support/LevelWorld.h"

namespace game {

class RealLevelWorld : public LevelWorld {
protected:
    RealLevelWorld() {
        std::filesystem::copy(std::filesystem::path(RAILBOX_ASSETS_DIR) / "Levels",
                              root_ / "Levels", std::filesystem::copy_options::recursive);
        ::tests::UseLevel3Fixture(root_);
    }

    void Enter(int level) {
        std::string refusal;
        ASSERT_TRUE(harness.Enter(level, &refusal)) << refusal;
    }
};

}  // namespace game
