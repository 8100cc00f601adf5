// Tests for SdlEventPump: one pointer mapped into canvas pixels, the mouse on its own, quit,
// and the paused state.
#include "engine/platform/SdlEventPump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using Kind = PointerEvent::Kind;

// SDL_Event is a union, so the position has to go into the member that matches the type: `motion`
// for a move, `button` for a press or release. `button` is ignored for a move. `which` stays zero,
// so the event does not count as made from touch until a test sets it.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        // Each motion claims the left button is held, even when no press was fed. A test expecting
        // no pointer from a lone move therefore shows that this mask alone does not start a drag.
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
    }
    return e;
}

// x and y are fractions from 0 to 1, not pixels, and `id` tells apart fingers that are down
// together.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// data1 and data2 carry the new width and height for a size change; the other window events here
// leave them at zero.
SDL_Event Window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

class SdlEventPumpTest : public testing::Test {
protected:
    // A window taller than 9:16: the canvas sits between 120 px bars, at half scale.
    void SetUp() override { pump_.SetWindowSize({540, 1200}); }

    // Handles the events in order into one fresh frame. The pump outlives the call, so a held
    // press or a pause carries over to the next Feed, while the returned lists hold only what this
    // call added.
    PlatformEvents Feed(const std::vector<SDL_Event>& events) {
        PlatformEvents frame;
        for (const SDL_Event& e : events) {
            pump_.Handle(e, frame);
        }
        return frame;
    }

    SdlEventPump pump_;
};

// Compares canvas pixels with a small tolerance for float scaling. Callers that index into a list
// assert its size first.
void ExpectPointer(const PointerEvent& event, Kind kind, Vec2 position) {
    EXPECT_EQ(event.kind, kind);
    EXPECT_NEAR(event.position.x, position.x, 0.01);
    EXPECT_NEAR(event.position.y, position.y, 0.01);
}

TEST_F(SdlEventPumpTest, MouseLeftButtonMapsIntoCanvasPixels) {
    const PlatformEvents frame =
        Feed({Mouse(SDL_MOUSEBUTTONDOWN, 270, 600), Mouse(SDL_MOUSEMOTION, 280, 620),
              Mouse(SDL_MOUSEBUTTONUP, 290, 640)});
    ASSERT_EQ(frame.Pointers.size(), 3u);
    // At half scale with a 120 px bar on top, window (270, 600) becomes (270 * 2, (600 - 120) * 2)
    // = (540, 960).
    ExpectPointer(frame.Pointers[0], Kind::Down, {540, 960});
    ExpectPointer(frame.Pointers[1], Kind::Move, {560, 1000});
    ExpectPointer(frame.Pointers[2], Kind::Up, {580, 1040});
}

TEST_F(SdlEventPumpTest, OtherButtonsAndMovesWithoutPressAreIgnored) {
    // The last event is a left release with no press before it, which must not produce a lone Up.
    const PlatformEvents frame = Feed(
        {Mouse(SDL_MOUSEMOTION, 10, 200), Mouse(SDL_MOUSEBUTTONDOWN, 10, 200, SDL_BUTTON_RIGHT),
         Mouse(SDL_MOUSEBUTTONUP, 10, 200, SDL_BUTTON_RIGHT), Mouse(SDL_MOUSEBUTTONUP, 10, 200)});
    EXPECT_TRUE(frame.Pointers.empty());
}

TEST_F(SdlEventPumpTest, MouseEventsMadeFromTouchAreIgnored) {
    SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 270, 600);
    // SDL gives this id to mouse events it makes from touches. Taking them as well would report
    // one tap twice, as finger and as mouse.
    down.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(Feed({down}).Pointers.empty());
}

TEST_F(SdlEventPumpTest, TheMouseIsReportedOnItsOwnWithEveryMotion) {
    SDL_Event fromTouch = Mouse(SDL_MOUSEMOTION, 100, 100);
    fromTouch.motion.which = SDL_TOUCH_MOUSEID;
    const PlatformEvents frame = Feed(
        {Mouse(SDL_MOUSEMOTION, 10, 200), Mouse(SDL_MOUSEBUTTONDOWN, 10, 200, SDL_BUTTON_RIGHT),
         Mouse(SDL_MOUSEBUTTONDOWN, 270, 600), fromTouch, Mouse(SDL_MOUSEBUTTONUP, 290, 640),
         Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)});
    // Of six events, the right press, the motion made from touch and the finger are left out. The
    // first move counts here although no button is down, unlike in Pointers.
    ASSERT_EQ(frame.MouseEvents.size(), 3u) << "no other button, no touch";
    ExpectPointer(frame.MouseEvents[0], Kind::Move, {20, 160});
    ExpectPointer(frame.MouseEvents[1], Kind::Down, {540, 960});
    ExpectPointer(frame.MouseEvents[2], Kind::Up, {580, 1040});
}

// SDL's renderer gives a finger as a fraction of its viewport, the letterbox: on a window with
// bars the finger is mapped once, not letterboxed a second time as a fraction of the window.
TEST_F(SdlEventPumpTest, FingerMapsFromItsPositionInTheLetterbox) {
    const PlatformEvents frame =
        Feed({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 7, 0.5f, 0.1f),
              Finger(SDL_FINGERUP, 7, 1.0f, 0.9f)});
    ASSERT_EQ(frame.Pointers.size(), 3u);
    ExpectPointer(frame.Pointers[0], Kind::Down, {540, 960});
    // 0.1 of the canvas height is 192. Taken as a fraction of the window it would be 120 px, the
    // canvas's top edge, and give 0. The centre point maps the same either way, so only the move
    // and the release tell the two apart.
    ExpectPointer(frame.Pointers[1], Kind::Move, {540, 192});
    ExpectPointer(frame.Pointers[2], Kind::Up, {1080, 1728});
}

TEST_F(SdlEventPumpTest, SecondFingerIsIgnoredWhileFirstIsDown) {
    // The mouse press in the middle is ignored too: while one finger is down, neither another
    // finger nor the mouse takes over.
    const PlatformEvents frame =
        Feed({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 2, 0.2f, 0.2f),
              Finger(SDL_FINGERMOTION, 2, 0.3f, 0.3f), Finger(SDL_FINGERUP, 2, 0.3f, 0.3f),
              Mouse(SDL_MOUSEBUTTONDOWN, 10, 200), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f),
              Finger(SDL_FINGERDOWN, 2, 0.2f, 0.5f)});
    ASSERT_EQ(frame.Pointers.size(), 3u);
    ExpectPointer(frame.Pointers[0], Kind::Down, {540, 960});
    ExpectPointer(frame.Pointers[1], Kind::Up, {540, 960});
    // Once the first finger is up, a new finger is followed.
    ExpectPointer(frame.Pointers[2], Kind::Down, {216, 960});
}

TEST_F(SdlEventPumpTest, ResizeChangesTheMapping) {
    // 1600 x 900 is wider than 9:16: the canvas is 506 px wide from x = 547.
    PlatformEvents frame = Feed(
        {Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1600, 900), Mouse(SDL_MOUSEBUTTONDOWN, 800, 450)});
    EXPECT_TRUE(frame.WindowResized);
    ASSERT_EQ(frame.Pointers.size(), 1u);
    // The resize comes before the press in the same frame and already applies to it. The old size
    // would have given (1600, 660).
    ExpectPointer(frame.Pointers[0], Kind::Down, {540, 960});
}

// `leave` and `back` are each fed as one frame, and each must cause exactly one pause change.
struct PauseCase {
    const char* name;
    std::vector<SDL_Event> leave;
    std::vector<SDL_Event> back;
};

// The fixture already derives from testing::Test, so only the parameter interface is added.
class SdlEventPumpPause : public SdlEventPumpTest, public testing::WithParamInterface<PauseCase> {};

TEST_P(SdlEventPumpPause, PausesOnLeavingAndResumesOnComingBack) {
    const PauseCase& c = GetParam();
    const PlatformEvents left = Feed(c.leave);
    // Comparing the whole list also catches a repeated pause, which a check of the last entry
    // would miss.
    EXPECT_EQ(left.PauseChanges, std::vector<bool>{true});
    EXPECT_TRUE(pump_.Paused());
    const PlatformEvents back = Feed(c.back);
    EXPECT_EQ(back.PauseChanges, std::vector<bool>{false});
    EXPECT_FALSE(pump_.Paused());
}

// The lambda makes each case's name part of the test name, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Reasons, SdlEventPumpPause,
    testing::Values(
        PauseCase{
            "Minimised", {Window(SDL_WINDOWEVENT_MINIMIZED)}, {Window(SDL_WINDOWEVENT_RESTORED)}},
        PauseCase{
            "Focus", {Window(SDL_WINDOWEVENT_FOCUS_LOST)}, {Window(SDL_WINDOWEVENT_FOCUS_GAINED)}},
        PauseCase{"Hidden", {Window(SDL_WINDOWEVENT_HIDDEN)}, {Window(SDL_WINDOWEVENT_SHOWN)}},
        PauseCase{"Background",
                  {Plain(SDL_APP_WILLENTERBACKGROUND)},
                  {Plain(SDL_APP_DIDENTERFOREGROUND)}},
        // Minimising also takes the focus: one pause, and one resume once both are back.
        PauseCase{"MinimisedAndUnfocused",
                  {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED)},
                  {Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_FOCUS_GAINED)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlEventPumpTest, ClosingPausesBeforeQuitting) {
    for (SDL_Event close :
         {Plain(SDL_QUIT), Window(SDL_WINDOWEVENT_CLOSE), Plain(SDL_APP_TERMINATING)}) {
        // Closing stays in effect, so each way of closing needs a new pump.
        SdlEventPump pump;
        PlatformEvents frame;
        pump.Handle(close, frame);
        EXPECT_TRUE(frame.QuitRequested);
        EXPECT_EQ(frame.PauseChanges, std::vector<bool>{true});
        // Regaining focus while closing does not resume.
        pump.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED), frame);
        // The frame is reused, so a resume would show up as {true, false}.
        EXPECT_EQ(frame.PauseChanges, std::vector<bool>{true});
    }
}

TEST_F(SdlEventPumpTest, ClosingWhileAlreadyPausedDoesNotPauseTwice) {
    const PlatformEvents frame =
        Feed({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_CLOSE), Plain(SDL_QUIT)});
    EXPECT_TRUE(frame.QuitRequested);
    EXPECT_EQ(frame.PauseChanges, std::vector<bool>{true});
}

TEST_F(SdlEventPumpTest, PausingEndsAHeldPress) {
    const PlatformEvents frame =
        Feed({Mouse(SDL_MOUSEBUTTONDOWN, 270, 600), Mouse(SDL_MOUSEMOTION, 280, 620),
              Window(SDL_WINDOWEVENT_MINIMIZED), Mouse(SDL_MOUSEBUTTONUP, 290, 640)});
    ASSERT_EQ(frame.Pointers.size(), 3u);
    // The Up comes from minimising, at the last known position: (280, 620) maps to (560, 1000).
    // The real release at (290, 640) then finds nothing held and adds no fourth event.
    ExpectPointer(frame.Pointers[2], Kind::Up, {560, 1000});
    EXPECT_EQ(frame.PauseChanges, std::vector<bool>{true});
}

TEST(SdlEventPumpPoll, DrainsSdlQueue) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SdlEventPump pump;
    // 540 x 960 is exactly 9:16, so there are no bars and positions just double.
    pump.SetWindowSize({540, 960});
    SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    SDL_Event quit = Plain(SDL_QUIT);
    // SDL copies the event into its queue and keeps the order, so the press is handled before the
    // quit.
    SDL_PushEvent(&down);
    SDL_PushEvent(&quit);
    const PlatformEvents frame = pump.Poll();
    EXPECT_TRUE(frame.QuitRequested);
    // Quitting pauses, which ends the held press.
    ASSERT_EQ(frame.Pointers.size(), 2u);
    ExpectPointer(frame.Pointers[0], Kind::Down, {200, 400});
    ExpectPointer(frame.Pointers[1], Kind::Up, {200, 400});
    // A second poll finds the queue empty and does not end the press again.
    EXPECT_TRUE(pump.Poll().Pointers.empty());
    SDL_Quit();
}

}  // namespace
}  // namespace engine
