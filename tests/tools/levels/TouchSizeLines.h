// The lines of a check's output that warn of pieces drawn under their touch size: every map that
// is not yet laid out for a phone's screen has them, whatever else a test looks at.
#pragma once

#include <sstream>
#include <string>

namespace tools::testing {

inline bool IsTouchSizeLine(const std::string& line) {
    return line.find(": warning: at 1080 x 1920, where the camera shows ") != std::string::npos ||
           line.find(": warning: at 1170 x 2532, where the camera shows ") != std::string::npos;
}

inline int TouchSizeWarnings(const std::string& output) {
    std::istringstream lines(output);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        count += IsTouchSizeLine(line) ? 1 : 0;
    }
    return count;
}

// The output without its touch-size lines.
inline std::string WithoutTouchSizes(const std::string& output) {
    std::istringstream lines(output);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (!IsTouchSizeLine(line)) {
            kept += line + "\n";
        }
    }
    return kept;
}

}  // namespace tools::testing
