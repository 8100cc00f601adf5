// PlayerAttributes: the attribute sources the game installs, over a private copy of a player's
// stored data, for the command line. The player's folder is never changed: not by the two
// attributes that store their first read, nor by a damaged store, which the game's own opening
// would move aside.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace game {
class AttributeSources;
}

namespace app {

class PlayerAttributes {
public:
    // The player whose data is in `dataDir`; nullptr with `error` saying why (no store there,
    // a store that cannot be read or is damaged).
    static std::unique_ptr<PlayerAttributes> Open(const std::filesystem::path& dataDir,
                                                  std::string& error);
    PlayerAttributes(const PlayerAttributes&) = delete;
    PlayerAttributes& operator=(const PlayerAttributes&) = delete;
    // Uninstalls the store and the device and removes the copy.
    ~PlayerAttributes();

    // Valid while this lives; the store and the device are installed for the engine meanwhile.
    const game::AttributeSources& Sources() const;

private:
    struct Parts;
    explicit PlayerAttributes(std::unique_ptr<Parts> parts);

    std::unique_ptr<Parts> parts_;
};

}  // namespace app
