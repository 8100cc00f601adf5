// CurvePicture: the difficulty curve as a PNG: the shares of random and of careful players who
// win each level, against the level number, on axes with ticks, labels and a key, drawn by the
// engine's software renderer so the same figures give the same pixels.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools {

class CurvePicture {
public:
    static constexpr int kWidth = 1400;
    static constexpr int kHeight = 800;
    // The x axis runs to the game's last level whatever number of levels exists yet.
    static constexpr int kLastLevel = 30;

    struct Point {
        int Level = 0;
        double WinShare = 0;  // the random players', 0 to 1
        double CarefulShare = 0;
    };

    // False with `error` when the renderer cannot be made or the file written.
    static bool Draw(const std::vector<Point>& points, const std::filesystem::path& file,
                     std::string* error);
};

}  // namespace tools
