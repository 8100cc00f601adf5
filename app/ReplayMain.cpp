// ReplayMain: `railbox play` of the browser's build, run under node: the stored solutions played
// through the same game code as compiled for the page, so its digests can be set beside the
// desktop's. Usage: node railbox_replay.js ASSETS_DIR BUILD_ASSETS_DIR SOLUTION...
#include <iostream>

#include "app/SolutionPlayer.h"

int main(int argc, char** argv) {
    constexpr int kFirstSolution = 3;
    if (argc <= kFirstSolution) {
        std::cerr << "usage: railbox_replay ASSETS_DIR BUILD_ASSETS_DIR SOLUTION...\n";
        return 2;
    }
    app::PlayOptions options;
    options.AssetsDir = argv[1];
    options.BuildAssetsDir = argv[2];
    for (int i = kFirstSolution; i < argc; ++i) {
        options.SolutionFiles.emplace_back(argv[i]);
    }
    return app::SolutionPlayer::Run(options, std::cout, std::cerr);
}
