// The feel of the trains on the booted game: a refused tap shakes the train's bodies
// and leaves the train where it stands, a granted one sets it off with a puff, and each box
// lands in its wagon with a squash and a bounce, the wagon pulsing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"
#include "game/trains/FreightWagon.h"
#include "game/trains/TrainEffects.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/TrainHandler.h"
#include "game/ui/WinPopUp.h"
#include "tests/support/PlayedGame.h"

namespace game {
namespace {

class TrainEffectsTest : public PlayedGame {
protected:
    static engine::SceneObject& BodyOf(engine::SceneObject& part) {
        return *part.Find(TrainEngine::kBodyName);
    }
};

// Level 3 lets two trains move at once and has more standing ready.
TEST_F(TrainEffectsTest, ARefusedTapShakesEveryBodyOfTheTrainAndMovesNothingTheRulesRead) {
    Play(3);
    // Start trains until the moving limit is reached, then tap one more.
    ASSERT_TRUE(RunUntil(
        [&] {
            TrainEngine* train = ReadyTrain();
            const bool atLimit = Handler().CountTrains() >= Handler().MaxCountTrains();
            if (train && !atLimit) {
                TapAt(train->GetTransform().Position());
            }
            return train && atLimit;
        },
        60));
    ASSERT_NE(ReadyTrain(), nullptr);
    TrainEngine& refused = *ReadyTrain();
    std::vector<engine::SceneObject*> bodies{&BodyOf(refused.Object())};
    for (FreightWagon* wagon : refused.Wagons()) {
        bodies.push_back(&BodyOf(wagon->Object()));
    }
    std::vector<engine::Vec3> rest;
    for (engine::SceneObject* body : bodies) {
        rest.push_back(body->GetTransform().LocalPosition());
    }
    const engine::Vec3 standing = refused.GetTransform().Position();
    TapAt(standing);
    std::vector<float> swing(bodies.size(), 0);
    for (int frame = 0; frame < 12; ++frame) {
        Run(engine::FrameTime::kFixedStep);
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            swing[i] = std::max(swing[i],
                                std::abs(bodies[i]->GetTransform().LocalPosition().x - rest[i].x));
        }
    }
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_GT(swing[i], TrainEffects::kShakeAmplitude / 3) << "body " << i << " shook";
    }
    EXPECT_FALSE(refused.Follower()->Follow()) << "still refused";
    EXPECT_EQ(refused.GetTransform().Position().x, standing.x);
    EXPECT_EQ(refused.GetTransform().Position().y, standing.y);
    Run(TrainEffects::kShakeDuration);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_EQ(bodies[i]->GetTransform().LocalPosition().x, rest[i].x) << "at rest again";
    }
}

TEST_F(TrainEffectsTest, AStartedTrainSetsOffWithAPuff) {
    Play(1);
    ASSERT_TRUE(RunUntil([&] { return ReadyTrain() != nullptr; }, 20));
    TrainEngine& train = *ReadyTrain();
    auto& puff =
        *train.Object().Find(TrainEngine::kPuffName)->GetComponent<engine::ParticleSystem>();
    EXPECT_FALSE(puff.IsAlive());
    TapAt(train.GetTransform().Position());
    Run(0.1f);
    EXPECT_TRUE(train.Follower()->Follow());
    EXPECT_TRUE(puff.IsAlive()) << "a puff";
    Run(TrainEffects::kPuffDuration + 1);
    EXPECT_FALSE(puff.IsAlive()) << "only one, not a trail";
}

// Looks are read on every wagon as the level is played to its win.
TEST_F(TrainEffectsTest, EachBoxLandsWithASquashAndABounceAndItsWagonPulses) {
    Play(1);
    bool squashed = false;
    bool bounced = false;
    bool pulsed = false;
    std::vector<FreightWagon*> seen;
    ASSERT_TRUE(TapTrainsUntil(
        [&] {
            for (TrainEngine* train : Handler().ActiveEngines()) {
                for (FreightWagon* wagon : train->Wagons()) {
                    const engine::Vec3 load =
                        wagon->Object().Find("Load")->GetTransform().LocalScale();
                    const engine::Vec3 body = BodyOf(wagon->Object()).GetTransform().LocalScale();
                    squashed = squashed || (load.x > 1.2f && load.y < 0.8f);
                    bounced = bounced || (load.x < 0.95f && load.y > 1.05f);
                    pulsed = pulsed || body.x > 1.1f;
                }
            }
            return View<WinPopUp>().IsOpen();
        },
        120));
    EXPECT_TRUE(squashed) << "wide and flat as it lands";
    EXPECT_TRUE(bounced) << "then up again";
    EXPECT_TRUE(pulsed);
}

}  // namespace
}  // namespace game
