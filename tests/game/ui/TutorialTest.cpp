// Tests for the tutorial of the teaching levels on the booted game: every hint hidden until the
// first train stands ready, then each group fading in and out over 0.5 s at the level's four
// moments, back to the alpha it was authored with; the drawn hand pointing at the train to tap
// and poking at it. A frame with the first hint is kept as an artefact.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/tracks/SplinePath.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/Tutor.h"
#include "tests/support/PlayedGame.h"

namespace game {
namespace {

enum Group { kTap = 0, kLoad = 1, kHome = 2 };

// The captions' panels are authored at 0.7 alpha, their texts opaque.
constexpr float kPanelAlpha = 0.7f;
// Half of a 0.5 s fade, give or take a frame.
constexpr float kHalfway = 0.25f;
constexpr float kFrameOfFade = (1.0f / 60) / 0.5f;
constexpr float kAfterFade = 0.55f;
constexpr float kFade = 0.5f;

class Tutorial : public PlayedGame {
protected:
    Tutor& TheTutor() {
        Tutor* tutor = Entry().Map()->Object().GetComponent<Tutor>();
        EXPECT_NE(tutor, nullptr);
        return *tutor;
    }
    engine::Image& Panel(Group group) { return *TheTutor().HintGroups[group].Images.front(); }
    engine::TextLabel& Caption(Group group) { return *TheTutor().HintGroups[group].Texts.front(); }

    // A train waiting at the head of its start trail, not one parked on the waiting path.
    TrainEngine* TrainAtTrailHead() {
        const std::vector<engine::SplinePath*>& trails = Entry().Map()->StartTrails;
        for (TrainEngine* train : Handler().ActiveEngines()) {
            if (train->CanBeInteracted() && !train->Follower()->Follow() &&
                std::find(trails.begin(), trails.end(), train->Follower()->Path()) !=
                    trails.end()) {
                return train;
            }
        }
        return nullptr;
    }
    // Not drawn: a fade-out of a group already hidden runs on its inactive objects.
    void ExpectUnseen(Group group) {
        EXPECT_FALSE(Panel(group).Object().ActiveInHierarchy()) << "group " << group;
        EXPECT_FALSE(Caption(group).Object().ActiveInHierarchy()) << "group " << group;
    }
    // Unseen once its fades are over.
    void ExpectHidden(Group group) {
        ExpectUnseen(group);
        EXPECT_EQ(Panel(group).GetColor().a, 0) << "group " << group;
        EXPECT_EQ(Caption(group).GetColor().a, 0) << "group " << group;
    }
    void ExpectShown(Group group) {
        EXPECT_FLOAT_EQ(Panel(group).GetColor().a, kPanelAlpha) << "group " << group;
        EXPECT_FLOAT_EQ(Caption(group).GetColor().a, 1) << "group " << group;
        EXPECT_TRUE(Panel(group).Object().ActiveInHierarchy()) << "group " << group;
    }
    // Halfway through a fade, in or out alike.
    void ExpectHalfway(Group group) {
        EXPECT_NEAR(Panel(group).GetColor().a, kPanelAlpha / 2, kPanelAlpha * kFrameOfFade)
            << "group " << group;
        EXPECT_NEAR(Caption(group).GetColor().a, 0.5f, kFrameOfFade) << "group " << group;
        EXPECT_TRUE(Panel(group).Object().ActiveInHierarchy()) << "group " << group;
    }
};

class TutorialOfLevel : public Tutorial, public testing::WithParamInterface<int> {};

TEST_P(TutorialOfLevel, EachHintFadesInAndOutAtTheLevelsMoments) {
    Play(GetParam());
    ASSERT_EQ(TheTutor().HintGroups.size(), 3u);
    // Nothing shows while the first train rolls up to the head of its trail.
    for (const Group group : {kTap, kLoad, kHome}) {
        ExpectHidden(group);
    }
    ASSERT_TRUE(RunUntil([&] { return ReadyTrain() != nullptr; }, 20));
    Run(kHalfway);
    ExpectHalfway(kTap);
    ExpectUnseen(kLoad);
    Run(kAfterFade - kHalfway);
    ExpectShown(kTap);
    ExpectHidden(kLoad);

    // The first start: the tap hint goes, the loading hint comes.
    // The next hint comes once the last has gone, so the two never overlap.
    TapAt(ReadyTrain()->GetTransform().Position());
    Run(kHalfway);
    ExpectHalfway(kTap);
    ExpectUnseen(kLoad);
    Run(kFade);
    ExpectHidden(kTap);
    ExpectHalfway(kLoad);
    Run(kAfterFade - kHalfway);
    ExpectShown(kLoad);
    ExpectHidden(kHome);

    // The first train home, one train moving at a time, so some are left to start: the loading
    // hint goes, then the last hint comes.
    const auto homeShown = [&] { return Panel(kHome).Object().ActiveSelf(); };
    ASSERT_TRUE(RunUntil(
        [&] {
            if (homeShown()) {
                return true;
            }
            if (TrainEngine* train = TrainAtTrailHead(); train && Handler().CountTrains() == 0) {
                TapAt(train->GetTransform().Position());
            }
            return false;
        },
        60));
    // It came once the loading hint had gone.
    ExpectHidden(kLoad);
    Run(kHalfway);
    ExpectHalfway(kHome);
    Run(kAfterFade - kHalfway);
    ExpectShown(kHome);

    // Any later start hides it, and nothing shows again.
    ASSERT_TRUE(TapTrainsUntil([&] { return Panel(kHome).GetColor().a < kPanelAlpha; }, 60));
    Run(kAfterFade);
    for (const Group group : {kTap, kLoad, kHome}) {
        ExpectHidden(group);
    }
}

// Every line of a hint, drawn in the game's font, keeps clear of its panel's edges.
TEST_P(TutorialOfLevel, EachHintsWordsKeepClearOfTheirPanelsEdges) {
    constexpr int kPadding = 24;
    Play(GetParam());
    std::string error;
    auto renderer = engine::SdlRenderer::CreateOffscreen(1080, 1920, {}, &error);
    ASSERT_TRUE(renderer) << error;
    ASSERT_TRUE(renderer->CanDrawText()) << renderer->FontError();
    ASSERT_TRUE(RunUntil([&] { return ReadyTrain() != nullptr; }, 20));
    for (HintGroup& group : TheTutor().HintGroups) {
        group.SetVisible(true);
    }
    runtime.Ui().Layout({0, 0, 1080, 1920});
    for (HintGroup& group : TheTutor().HintGroups) {
        for (engine::TextLabel* line : group.Texts) {
            const engine::RectF panel =
                line->Object().Parent()->GetComponent<engine::RectTransform>()->Rect();
            const engine::RectF area = line->Object().GetComponent<engine::RectTransform>()->Rect();
            renderer->Clear(engine::Color::Black());
            renderer->DrawText(line->Text(), area, line->FontSize(), engine::Color::White(),
                               line->Alignment());
            const int x = static_cast<int>(panel.x);
            const int w = static_cast<int>(panel.w);
            const std::vector<engine::SdlRenderer::Pixel> pixels =
                renderer->ReadPixels(x, static_cast<int>(area.y), w, static_cast<int>(area.h));
            int left = w;
            int right = -1;
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                if (pixels[i].R > 64) {
                    const int column = static_cast<int>(i % static_cast<std::size_t>(w));
                    left = std::min(left, column);
                    right = std::max(right, column);
                }
            }
            SCOPED_TRACE(line->Text());
            ASSERT_GE(right, left) << "drawn";
            EXPECT_GE(left, kPadding);
            EXPECT_LE(right, w - 1 - kPadding);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TeachingLevels, TutorialOfLevel, testing::Values(1, 2));

// A restart plays on the same map: the hints of the last attempt go with it, and the new
// attempt's tutorial starts afresh.
TEST_F(Tutorial, ARestartedLevelStartsItsTutorialAfresh) {
    Play(1);
    ASSERT_TRUE(RunUntil([&] { return ReadyTrain() != nullptr; }, 20));
    TapAt(ReadyTrain()->GetTransform().Position());
    ASSERT_TRUE(RunUntil([&] { return Panel(kHome).Object().ActiveSelf(); }, 60));
    Run(kHalfway);
    const Map* map = Entry().Map();
    Click(*View<GameplayView>()
               .Object()
               .Find("SafeArea/TopBar/Restart")
               ->GetComponent<engine::Button>());
    Run(GameplayState::kLoadDelay + 1.0f / 60);
    ASSERT_TRUE(InState<GameplayState>());
    ASSERT_EQ(Entry().Map(), map) << "the same map";
    for (const Group group : {kTap, kLoad, kHome}) {
        ExpectHidden(group);
    }
    Run(kAfterFade);
    ExpectHidden(kHome);
    ASSERT_TRUE(RunUntil([&] { return ReadyTrain() != nullptr; }, 20));
    Run(kAfterFade);
    ExpectShown(kTap);
    ExpectHidden(kHome);
}

// The tutor asked directly on level 1's map, once the first hint is shown and nothing else will
// happen without a tap: an index it lacks does nothing, a fade-out of no duration hides at once,
// the fade that ends last decides, and a group that is never hidden stays.
TEST_F(Tutorial, SetActiveFadesTheGroupItIsAskedFor) {
    Play(1);
    ASSERT_TRUE(RunUntil([&] { return ReadyTrain() != nullptr; }, 20));
    Run(kAfterFade);
    Tutor& tutor = TheTutor();
    tutor.SetActive(3, true, 0.5f);
    tutor.SetActive(-1, false, 0.5f);
    Run(kAfterFade);
    ExpectShown(kTap);
    ExpectHidden(kLoad);
    ExpectHidden(kHome);

    tutor.SetActive(kLoad, true, 0.5f);
    Run(kAfterFade);
    ExpectShown(kLoad);
    tutor.SetActive(kLoad, false, 0);
    ExpectHidden(kLoad);

    tutor.SetActive(kLoad, true, 0.5f);
    Run(0.2f);
    tutor.SetActive(kLoad, false, 0.5f);
    Run(0.45f);
    EXPECT_TRUE(Panel(kLoad).Object().ActiveSelf()) << "still fading out";
    Run(0.1f);
    ExpectHidden(kLoad);

    tutor.HintGroups[kHome].NoHide = true;
    tutor.SetActive(kHome, true, 0.5f);
    Run(kAfterFade);
    tutor.SetActive(kHome, false, 0);
    tutor.SetActive(kHome, false, 0.5f);
    Run(kAfterFade);
    ExpectShown(kHome);
}

// The hand's fingertip stands on the train waiting for the first tap, pokes at it through its
// poses on game time, and a frame of the hint is drawn for people to look at.
TEST_F(Tutorial, TheHandPointsAtTheTrainToTapAndPokesAtIt) {
    Play(1);
    ASSERT_TRUE(RunUntil([&] { return ReadyTrain() != nullptr; }, 20));
    Run(kAfterFade);
    const engine::Vec2 train =
        engine::WorldRenderer::CameraOf(runtime.GetScene(), device.ScreenSize())
            ->WorldToScreen(ReadyTrain()->GetTransform().Position());
    engine::SceneObject& finger = *Entry().Map()->Object().Find("Hints/Tap/Pin/Hand/Finger");
    std::set<float> poses;
    for (int frame = 0; frame < 30; ++frame) {
        runtime.Ui().Layout({0, 0, device.ScreenSize().x, device.ScreenSize().y});
        const engine::RectF tip = finger.GetComponent<engine::RectTransform>()->Rect();
        EXPECT_NEAR(tip.x, train.x, 40) << "frame " << frame;
        EXPECT_NEAR(tip.y + tip.h / 2, train.y, 20) << "frame " << frame;
        poses.insert(tip.x);
        Run(1.0f / 60);
    }
    EXPECT_EQ(poses.size(), 4u) << "the hand's four places in its poke";

    std::string error;
    auto renderer = engine::SdlRenderer::CreateOffscreen(1080, 1920, {}, &error);
    ASSERT_TRUE(renderer) << error;
    runtime.Draw(*renderer);
    renderer->Present();
    const std::filesystem::path file =
        std::filesystem::path(RAILBOX_ARTEFACT_DIR) / "Level1TapHint.png";
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(renderer->SavePng(file, &error)) << error;
    runtime.ReleaseRenderer(*renderer);
}

// On a screen of another shape the camera frames the map otherwise; the hand still stands on the
// train, in either teaching level, and follows a turn of the phone.
TEST_F(Tutorial, TheHandFindsTheTrainOnEveryScreenShape) {
    for (const int level : {1, 2}) {
        Play(level);
        ASSERT_TRUE(RunUntil([&] { return ReadyTrain() != nullptr; }, 20));
        engine::SceneObject* finger = Entry().Map()->Object().Find("Hints/Tap/Pin/Hand/Finger");
        ASSERT_NE(finger, nullptr);
        for (const engine::Vec2 screen :
             {engine::Vec2{1080, 2340}, engine::Vec2{1080, 2592}, engine::Vec2{1080, 1920}}) {
            SCOPED_TRACE(testing::Message()
                         << "level " << level << ", " << screen.x << " x " << screen.y);
            device.SetScreenSize(screen);
            Run(1.0f / 60);
            const engine::Vec2 train = engine::WorldRenderer::CameraOf(runtime.GetScene(), screen)
                                           ->WorldToScreen(ReadyTrain()->GetTransform().Position());
            runtime.Ui().Layout({0, 0, screen.x, screen.y});
            const engine::RectF tip = finger->GetComponent<engine::RectTransform>()->Rect();
            EXPECT_NEAR(tip.x, train.x, 40);
            EXPECT_NEAR(tip.y + tip.h / 2, train.y, 20);
        }
    }
}

// A teaching map with a fault in its hints is refused whole, naming the field.
TEST_F(Tutorial, BadHintFieldsAreRefusedByName) {
    std::ifstream file(std::filesystem::path(RAILBOX_ASSETS_DIR) / "Levels/Maps/Level1.json");
    const engine::Json authored = engine::Json::parse(file);
    const auto component = [](engine::Json& object, const char* type) -> engine::Json& {
        for (engine::Json& c : object["components"]) {
            if (c["type"] == type) {
                return c;
            }
        }
        ADD_FAILURE() << type;
        return object;
    };
    const auto pin = [](engine::Json& map) -> engine::Json& {
        return map["children"].back()["children"][0]["children"][0];
    };
    const auto hand = [&](engine::Json& map) -> engine::Json& { return pin(map)["children"][1]; };
    struct Case {
        const char* named;
        std::function<void(engine::Json&)> damage;
    };
    const Case cases[] = {
        {"hintGroups[0].imagesToFade[1]",
         [&](engine::Json& map) {
             component(map, "Tutor")["hintGroups"][0]["imagesToFade"][1] = "Hints/Tap/Pin/Hnd";
         }},
        {"hintGroups[1].noHid",
         [&](engine::Json& map) { component(map, "Tutor")["hintGroups"][1]["noHid"] = true; }},
        {"hintGroups[2].textToFade[0]",
         [&](engine::Json& map) {
             component(map, "Tutor")["hintGroups"][2]["textToFade"][0] = "Hints/Home/Pin/Caption";
         }},
        {"animationFrames[2]",
         [&](engine::Json& map) {
             component(hand(map), "FingerAnimator")["animationFrames"][2] = "left";
         }},
        {"target",
         [&](engine::Json& map) { component(pin(map), "WorldPin")["target"] = "Nodes/Ready9"; }},
        {"animationFrameRate",
         [&](engine::Json& map) {
             component(hand(map), "FingerAnimator")["animationFrameRate"] = 0;
         }},
    };
    for (const Case& c : cases) {
        engine::Json broken = authored;
        c.damage(broken);
        engine::TemplateBuilder builder(runtime.GetScene(), runtime.Components());
        std::string error;
        EXPECT_EQ(builder.Build(broken, nullptr, "Levels/Maps/Level1", &error), nullptr) << c.named;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace game
