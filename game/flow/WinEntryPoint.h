// WinEntryPoint: what the win state is entered with: the level's entry point and its reward.
#pragma once

namespace game {

class EntryPoint;

struct WinEntryPoint {
    // The scene's entry point; it outlives the states.
    EntryPoint* Entry = nullptr;
    int Coins = 0;
};

}  // namespace game
