// clipsynth: writes the game's synthesised sound clips as WAV files into a folder.
//   clipsynth OUTPUT_FOLDER
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/clipsynth/ClipRecipes.h"

int main(int argc, char** argv) {
    // argc counts the program name too, so this asks for exactly one argument. Wrong usage exits
    // with 2, a failure to write with 1.
    if (argc != 2) {
        std::cerr << "usage: clipsynth OUTPUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code ec;
    // Creates missing parents as well; a folder that already exists is no error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::cerr << "clipsynth: cannot create " << folder.string() << ": " << ec.message() << "\n";
        return 1;
    }
    // All clips are synthesised before the first is written. A failed write ends the run, and the
    // files written before it stay.
    for (const tools::SynthesisedClip& clip : tools::SynthesiseClips()) {
        std::string error;
        if (!clip.Wav.Write(folder / (clip.Name + ".wav"), &error)) {
            std::cerr << "clipsynth: " << error << "\n";
            return 1;
        }
    }
    return 0;
}
