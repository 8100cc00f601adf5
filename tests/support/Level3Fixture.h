// Level3Fixture: level 3 as the scenario and check tests were written for it (trail 0 blue,
// green, red; trail 1 red, yellow, blue; three open lines), kept under tests/fixtures so that
// the shipped level 3 can be retuned without moving the trains, taps and messages they expect.
#pragma once

#include <filesystem>

namespace tests {

// Puts the fixture's configuration and level file of level 3 over those of the assets copy at
// `root`; the map stays the shipped one.
inline void UseLevel3Fixture(const std::filesystem::path& root) {
    std::filesystem::copy(std::filesystem::path(RAILBOX_FIXTURES_DIR) / "Level3", root,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
}

}  // namespace tests
