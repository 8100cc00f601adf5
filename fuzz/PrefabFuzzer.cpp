// PrefabFuzzer: makes copies of a prefab from arbitrary bytes in the booted game, as the pools
// make them, lets them run, and destroys them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/ObjectHandle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "fuzz/FuzzGame.h"

namespace {

constexpr int kCopies = 2;
constexpr int kFramesToRun = 30;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::FuzzGame game;
    if (!game.Boot()) {
        __builtin_trap();
    }
    engine::SceneObject& parent = game.GetScene().CreateObject("Pool");
    const engine::ObjectHandle parentHandle = parent.Handle();
    engine::ObjectHandle first;
    for (int i = 0; i < kCopies; ++i) {
        std::string error;
        engine::SceneObject* copy = game.GetRuntime().Scenes().InstantiateText(
            text, std::string(fuzz::FuzzGame::kInputFile), &parent, &error);
        if (!copy) {
            return 0;
        }
        if (i == 0) {
            first = copy->Handle();
        }
    }
    game.Run(kFramesToRun);
    if (engine::SceneObject* copy = first.Get()) {
        // Out of the pool and back, as a pooled copy is taken and returned.
        copy->SetActive(false);
        copy->SetParent(nullptr);
        game.Run(1);
        copy->SetActive(true);
        game.Run(kFramesToRun);
        game.GetScene().Destroy(*copy);
    }
    game.Run(1);
    if (engine::SceneObject* pool = parentHandle.Get()) {
        game.GetScene().Destroy(*pool);
    }
    game.Run(1);
    return 0;
}
