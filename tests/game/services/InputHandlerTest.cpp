// The input panel and its relay: down, a move every frame while held, up, and Reset.
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/FreshRegistries.h"
#include "game/core/HandlerContainer.h"
#include "game/services/InputHandler.h"
#include "game/ui/InputPanel.h"
#include "tests/support/GameFixture.h"

namespace game {
namespace {

using engine::PointerEvent;
using engine::Vec2;

// Sends pointer events to an InputPanel that fills the canvas and records what the InputHandler's
// three events report. The handler is registered as IInputHandler before the panel is built, and
// nothing else in the fixture ties the two together. Down and up are seen as soon as Pointer
// returns, while moves are counted by running frames.
class Input : public GameFixture {
protected:
    Input() {
        HandlerContainer::Container().Register<IInputHandler>(&handler);
        handler.ONPointerDown.Subscribe([this](Vec2 p) { downs.push_back(p); });
        handler.ONPointerMove.Subscribe([this](Vec2 p) { moves.push_back(p); });
        handler.ONPointerUp.Subscribe([this](Vec2 p) { ups.push_back(p); });
        engine::SceneObject& canvas = runtime.GetScene().CreateObject("Canvas", &uiRoot);
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& area = runtime.GetScene().CreateObject("Panel", &canvas);
        // Stretched over the whole canvas, so that the points used in the tests land on the panel.
        area.AddComponent<engine::RectTransform>().SetAnchors({0, 0}, {1, 1});
        area.AddComponent<engine::Image>();
        panel = &area.AddComponent<InputPanel>();
    }

    void Pointer(PointerEvent::Kind kind, Vec2 at) { runtime.Pointer(PointerEvent{kind, at}); }

    // Declared before the handler, so the registries are fresh when the constructor registers it.
    FreshRegistries registries;
    InputHandler handler;
    InputPanel* panel = nullptr;
    std::vector<Vec2> downs, moves, ups;
};

TEST_F(Input, HoldingReportsTheHeldPositionEveryFrameUntilReleased) {
    Pointer(PointerEvent::Kind::Down, {100, 200});
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], (Vec2{100, 200}));
    Run(3 * engine::FrameTime::kFixedStep);
    EXPECT_EQ(moves.size(), 3u) << "a pointer held still is reported every frame";
    // The move event adds no report of its own: the next frame brings the count from 3 to 4, with
    // the new position.
    Pointer(PointerEvent::Kind::Move, {150, 260});
    Run(engine::FrameTime::kFixedStep);
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_EQ(moves.back(), (Vec2{150, 260}));

    Pointer(PointerEvent::Kind::Up, {150, 260});
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_FALSE(panel->IsHeld());
    Run(2 * engine::FrameTime::kFixedStep);
    EXPECT_EQ(moves.size(), 4u) << "no report after the release";
}

TEST_F(Input, ResetDropsEverySubscriberAndACallbackTakenOverStaysWithItsNewHolder) {
    std::vector<Vec2> service;
    // Replaces the callback that led to the handler, so downs stays empty from here on.
    panel->ONPointerDown = [&](Vec2 p) { service.push_back(p); };
    Pointer(PointerEvent::Kind::Down, {10, 20});
    Run(engine::FrameTime::kFixedStep);
    EXPECT_EQ(service.size(), 1u);
    EXPECT_TRUE(downs.empty()) << "the service took over the pointer-down";
    EXPECT_EQ(moves.size(), 1u) << "moves still go to the relay";

    // The pointer is still held, so without the reset the next frame would add a second move and
    // the release an entry in ups.
    handler.Reset();
    Run(engine::FrameTime::kFixedStep);
    Pointer(PointerEvent::Kind::Up, {10, 20});
    EXPECT_EQ(moves.size(), 1u);
    EXPECT_TRUE(ups.empty());

    panel->Object().SetActive(false);
    panel->Object().SetActive(true);
    // Reset removed the constructor's subscriber. Without a new one, an empty downs below would
    // prove nothing.
    handler.ONPointerDown.Subscribe([this](Vec2 p) { downs.push_back(p); });
    Pointer(PointerEvent::Kind::Down, {30, 40});
    EXPECT_TRUE(downs.empty()) << "hidden and shown again, the panel keeps the taken-over callback";
    EXPECT_EQ(service.size(), 2u);
}

TEST_F(Input, APressCutOffByHidingThePanelReportsNoMoreMoves) {
    Pointer(PointerEvent::Kind::Down, {10, 20});
    panel->Object().SetActive(false);
    // The release comes while the panel is hidden, so hiding it must have ended the press already.
    Pointer(PointerEvent::Kind::Up, {10, 20});
    panel->Object().SetActive(true);
    Run(2 * engine::FrameTime::kFixedStep);
    EXPECT_TRUE(moves.empty());
    EXPECT_FALSE(panel->IsHeld());
}

}  // namespace
}  // namespace game
