// IDebugCommands: what the testers' views ask of the game's flow, which sits above them.
#pragma once

namespace game {

class IDebugCommands {
public:
    virtual ~IDebugCommands() = default;

    // The running bootstrapper's debug flag; false when none runs.
    virtual bool IsDebugBuild() const = 0;
    // Whether a level is being played now.
    virtual bool IsLevelPlaying() const = 0;
    // Plays the stored level; the entry point builds its map when it holds another.
    virtual void PlayStoredLevel() = 0;
    // Ends the level being played as won; nothing while no level is built.
    virtual void CompleteLevel() = 0;
};

}  // namespace game
