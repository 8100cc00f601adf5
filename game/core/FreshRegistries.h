// FreshRegistries: both registries emptied when it is made and again when it goes, so that a run
// (a test, a fuzz input, the harness) starts from nothing and leaves nothing behind. Made before
// the services it will see registered, it outlives them.
#pragma once

namespace game {

class FreshRegistries {
public:
    FreshRegistries();
    ~FreshRegistries();
    FreshRegistries(const FreshRegistries&) = delete;
    FreshRegistries& operator=(const FreshRegistries&) = delete;

private:
    static void Empty();
};

}  // namespace game
