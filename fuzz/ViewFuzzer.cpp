// ViewFuzzer: builds a view template from arbitrary bytes under the booted game's UI root, then
// shows the view, clicks each of its buttons, lets it animate and hides it again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvent.h"
#include "fuzz/FuzzGame.h"
#include "game/flow/Game.h"
#include "game/flow/GameBootstrapper.h"
#include "game/flow/StateMachine.h"
#include "game/ui/BaseView.h"
#include "game/ui/DebugView.h"

namespace {

constexpr int kFramesAfterShow = 3;
constexpr int kFramesAfterClick = 2;
// Long enough for a pop-up's scale-in and a button's press animation.
constexpr int kFramesToSettle = 30;

void Click(engine::Button& button) {
    const engine::PointerEvent event{};
    button.HandlePointerDown(event);
    button.HandlePointerUp(event);
    button.HandlePointerClick(event);
}

// Buttons are gathered by their objects' handles first: a click may destroy any of them.
void ClickEveryButton(engine::SceneObject& root, fuzz::FuzzGame& game) {
    std::vector<engine::Button*> buttons;
    root.GetComponentsInChildren(buttons);
    std::vector<engine::ObjectHandle> objects;
    for (engine::Button* button : buttons) {
        objects.push_back(button->Object().Handle());
    }
    for (const engine::ObjectHandle& handle : objects) {
        engine::SceneObject* object = handle.Get();
        engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (button) {
            Click(*button);
            game.Run(kFramesAfterClick);
        }
    }
}

// What the game does beyond the view container's set-up: the state machine wires its debug view.
void Initialize(game::BaseView& view) {
    view.Initialize();
    if (auto* debug = dynamic_cast<game::DebugView*>(&view)) {
        game::StateMachine& machine =
            game::GameBootstrapper::Instance()->GetGame().GetStateMachine();
        debug->Initialize(machine.GetDebugCommands());
    }
}

game::BaseView* ViewOf(const engine::ObjectHandle& handle) {
    engine::SceneObject* object = handle.Get();
    return object ? object->GetComponent<game::BaseView>() : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::FuzzGame game;
    engine::SceneObject* uiRoot = game.Boot();
    if (!uiRoot) {
        __builtin_trap();
    }
    std::string error;
    engine::SceneObject* instance = game.GetRuntime().Scenes().InstantiateText(
        text, std::string(fuzz::FuzzGame::kInputFile), uiRoot, &error);
    if (!instance) {
        return 0;
    }
    const engine::ObjectHandle handle = instance->Handle();
    if (game::BaseView* view = ViewOf(handle)) {
        view->CorrectCanvasScaler(0);
        Initialize(*view);
        view->Show();
    }
    game.Run(kFramesAfterShow);
    if (engine::SceneObject* object = handle.Get()) {
        ClickEveryButton(*object, game);
    }
    game.Run(kFramesToSettle);
    if (game::BaseView* view = ViewOf(handle)) {
        view->Hide();
        game.Run(kFramesAfterClick);
    }
    if (engine::SceneObject* object = handle.Get()) {
        game.GetScene().Destroy(*object);
        game.Run(1);
    }
    return 0;
}
