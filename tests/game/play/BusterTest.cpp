// The two boosters on a real level: locks by level, payment from stock or by a rewarded video,
// the per-level limit, the one armed booster, the VIP booster's targets, the events the screen
// hears, and a payment whose use is never made staying spent.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/core/events/BusterEvents.h"
#include "game/economy/CurrencyRepository.h"
#include "game/economy/CurrencyService.h"
#include "game/play/AddCountMaxTrainsBuster.h"
#include "game/play/BusterService.h"
#include "game/play/VipTrainBuster.h"
#include "game/trains/BonusType.h"
#include "tests/game/play/FakeAds.h"
#include "tests/support/LevelWorld.h"

namespace game {
namespace {

using Events = std::vector<std::string>;

// The tests read and write the stored stocks under these keys directly, so they check what was
// really saved and not only what a service reports.
constexpr const char* kVipKey = "currency_amount_buster_vip_train";
constexpr const char* kAddMaxKey = "currency_amount_buster_add_max_trains";
constexpr const char* kVipMessage = "Choose a VIP truck: collect bottles out of turn";

// Everything the boosters announce is written as text into one list, `events`, so a test can
// compare content and order at once. Tests either use the fixture's own service through Boot and
// Play, or build a local one on the same bus, ads and stored stocks when each case needs a new
// start.
class BusterTest : public LevelWorld {
protected:
    BusterTest() {
        // Two trails give the VIP tests a second train that must stay untouched. All the levels
        // share the map, so what differs between them here is which boosters are unlocked.
        WriteMap("Test", TestMap{.trails = 2});
        for (int level : {1, 2, 3, 4, 5, 6}) {
            WriteLevel(level, "Test", {2, 2});
        }
        // These subscriptions are on the shared bus, so they also record what a test's local
        // service sends. The armed and released entries come from a service's own event and need a
        // subscription for each service.
        bus.Subscribe<BusterVipTextEvent>([this](const BusterVipTextEvent& e) {
            events.push_back("vipText " + Caption(e.Value, e.IsLocked));
        });
        bus.Subscribe<BusterAddMaxTextEvent>([this](const BusterAddMaxTextEvent& e) {
            events.push_back("addMaxText " + Caption(e.Value, e.IsLocked));
        });
        bus.Subscribe<BusterVipActivateEvent>([this](const BusterVipActivateEvent& e) {
            events.push_back("vipActivate " + e.Message);
        });
        bus.Subscribe<BusterVipApplyEvent>(
            [this](const BusterVipApplyEvent&) { events.push_back("vipApply"); });
        bus.Subscribe<BusterAddMaxActivateEvent>(
            [this](const BusterAddMaxActivateEvent&) { events.push_back("addMaxActivate"); });
    }

    // For example, 3 with the lock set gives "3 locked", and 2 without it gives "2".
    static std::string Caption(int value, bool isLocked) {
        return std::to_string(value) + (isLocked ? " locked" : "");
    }

    // The services as the game starts them, over the given stored stocks.
    void Boot(int vipStock, int addMaxStock) {
        // The stocks are stored before the currency service is built, so it starts from them and
        // not from what was there before.
        preferences().SetInt(kVipKey, vipStock);
        preferences().SetInt(kAddMaxKey, addMaxStock);
        currency.emplace();
        busters.Initialize(bus, ads, *currency);
        // Heard only from the fixture's service; a test with a local service subscribes for itself
        // or sees no armed or released entries.
        busters.OnBusterActivationStateChanged.Subscribe([this](Buster& buster, bool armed) {
            events.push_back(std::string(armed ? "armed " : "released ") + Name(buster));
        });
    }

    // Level `level` built and the boosters prepared for it; the events so far are dropped.
    void Play(int level) {
        // The level has to stand before the boosters are prepared, because they are given its
        // entry point. The captions sent during preparation are then dropped, so a test sees only
        // what its own presses cause.
        Build(level);
        busters.InitializeForLevel(&harness.Entry());
        events.clear();
    }
    // Level `level` built on the entry point, the previous one cleared as the game does.
    void Build(int level) {
        // The first level of a test has nothing before it to clear.
        if (built_) {
            harness.Entry().ClearLevel();
        }
        std::string refusal;
        ASSERT_TRUE(harness.Enter(level, &refusal)) << refusal;
        built_ = true;
    }

    // Compares addresses with the boosters of the fixture's service, so a booster of a local
    // service would come out as "?".
    std::string Name(const Buster& buster) const {
        return &buster == Vip() ? "vip" : &buster == AddMax() ? "addMax" : "?";
    }
    Buster* Vip() const { return VipOf(busters); }
    // Takes the service as a parameter so that a test can ask its local one as well.
    static Buster* VipOf(const BusterService& service) {
        Buster* found = nullptr;
        service.TryGetBuster<VipTrainBuster>(found);
        return found;
    }
    Buster* AddMax() const {
        Buster* found = nullptr;
        busters.TryGetBuster<AddCountMaxTrainsBuster>(found);
        return found;
    }

    void PressVip() { busters.TryActivateBuster<VipTrainBuster>(); }
    void PressAddMax() { busters.TryActivateBuster<AddCountMaxTrainsBuster>(); }

    // Read from the preferences, not from the currency service, so a passing check shows that the
    // change was stored.
    int StoredVip() { return preferences().GetInt(kVipKey); }
    int StoredAddMax() { return preferences().GetInt(kAddMaxKey); }
    int MaxMoving() const { return harness.Handler().MaxCountTrains(); }

    // The first train of trail 0 once it waits at its ready node.
    TrainEngine& ReadyTrain(std::size_t trail = 0) {
        TrainEngine* train = nullptr;
        // Looks the train up again at every poll, since it may not be there yet. EXPECT is used
        // because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(RunUntil([&] {
            train = harness.Train(trail, 0);
            return train && harness.IsTappable(*train);
        }));
        return *train;
    }
    // Fills in only the collider, which is how these tests tell the service what was tapped. A
    // default hit stands for a tap on empty ground.
    static engine::RayHit HitOn(const engine::SceneObject& object) {
        engine::RayHit hit;
        hit.collider = object.GetComponent<engine::Collider>();
        return hit;
    }

    engine::PreferenceStore& preferences() { return engine::Platform::Preferences(); }

    // Members are destroyed in reverse order, so the boosters go before the currency service and
    // the ads they were initialized with.
    FakeAds ads;
    std::optional<CurrencyService> currency;
    BusterService busters;
    Events events;

private:
    // Set once a level has been entered, so that the next Build knows to clear it first.
    bool built_ = false;
};

TEST_F(BusterTest, EachBoosterIsLockedBelowItsUnlockLevel) {
    struct Case {
        int level;
        Events captions;
    };
    // Preparing a level sends two captions for each booster: first the locked one, then the one
    // that holds for this level. A locked caption shows the unlock level, 5 or 3, and an open one
    // shows the stock. The stocks of 7 and 2 differ from both levels, so the number tells which
    // was shown.
    const Case cases[] = {
        {2, {"addMaxText 5 locked", "addMaxText 5 locked", "vipText 3 locked", "vipText 3 locked"}},
        {3, {"addMaxText 5 locked", "addMaxText 5 locked", "vipText 3 locked", "vipText 2"}},
        {4, {"addMaxText 5 locked", "addMaxText 5 locked", "vipText 3 locked", "vipText 2"}},
        {5, {"addMaxText 5 locked", "addMaxText 7", "vipText 3 locked", "vipText 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // A new service for each level, so no armed booster or use count carries over from the
        // case before.
        BusterService fresh;
        preferences().SetInt(kVipKey, 2);
        preferences().SetInt(kAddMaxKey, 7);
        CurrencyService stocks;
        fresh.Initialize(bus, ads, stocks);
        Build(c.level);
        events.clear();
        fresh.InitializeForLevel(&harness.Entry());
        EXPECT_EQ(events, c.captions);

        // A locked booster's press does nothing at all.
        events.clear();
        const int maxMoving = MaxMoving();
        // Add-max goes first because an armed VIP booster would block it. In this order both
        // presses can take effect at level 5.
        fresh.TryActivateBuster<AddCountMaxTrainsBuster>();
        fresh.TryActivateBuster<VipTrainBuster>();
        const bool vipLocked = c.level < 3;
        const bool addMaxLocked = c.level < 5;
        // At level 4 the VIP stock goes from 2 to 1 and add-max stays at 7. At level 5 add-max
        // also drops, to 6, and the limit rises by 3.
        EXPECT_EQ(StoredVip(), vipLocked ? 2 : 1);
        EXPECT_EQ(StoredAddMax(), addMaxLocked ? 7 : 6);
        EXPECT_EQ(MaxMoving(), maxMoving + (addMaxLocked ? 0 : 3));
        EXPECT_TRUE(ads.Requests.empty());
    }
}

TEST_F(BusterTest, TheVipBoosterFromStockIsArmedAndMarksTheTappedTrain) {
    Boot(3, 3);
    Play(3);
    TrainEngine& train = ReadyTrain();
    PressVip();
    EXPECT_EQ(StoredVip(), 2);
    // The unit is taken first, so the caption already shows 2 when the message is asked for and
    // the booster is reported as armed.
    EXPECT_EQ(events,
              (Events{"vipText 2", std::string("vipActivate ") + kVipMessage, "armed vip"}));
    EXPECT_EQ(busters.ActiveBuster(), Vip());

    events.clear();
    // A tap that hits nothing neither uses the booster up nor sends an event.
    busters.OnWorldObjectClicked(engine::RayHit{});
    EXPECT_EQ(busters.ActiveBuster(), Vip());
    EXPECT_TRUE(events.empty());

    busters.OnWorldObjectClicked(HitOn(train.Object()));
    EXPECT_EQ(train.BonusType(), BonusType::Vip);
    EXPECT_EQ(events, (Events{"vipApply", "released vip"}));
    EXPECT_EQ(busters.ActiveBuster(), nullptr);
    EXPECT_EQ(Vip()->UsedInLevelCount(), 1);
    // Still 2: the unit was paid on arming, and using the booster takes no second one.
    EXPECT_EQ(StoredVip(), 2);
    EXPECT_TRUE(ads.Requests.empty());
}

// What a tap finds decides whether the armed VIP booster is used or keeps waiting.
TEST_F(BusterTest, TheArmedVipBoosterWaitsForATrainThatCanBeMadeVip) {
    enum class Target { Ground, OtherObject, Engine, Wagon, VipTrain, MovingTrain };
    struct Case {
        const char* name;
        Target target;
        bool used;
    };
    const Case cases[] = {
        {"empty ground", Target::Ground, false},
        {"an object that is no train", Target::OtherObject, false},
        {"a waiting engine", Target::Engine, true},
        {"a wagon of a waiting train", Target::Wagon, true},
        {"a train already VIP", Target::VipTrain, false},
        {"a train on its way", Target::MovingTrain, false},
    };
    // Each case pays one unit and none comes back, so the six cases need at least six; 50 leaves
    // plenty.
    Boot(50, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level is built anew for each case, so a train marked VIP or not ready in one case
        // does not reach the next.
        Play(3);
        TrainEngine& train = ReadyTrain();
        // The train of the other trail is never tapped, and must stay Normal whatever becomes of
        // the first.
        TrainEngine& other = ReadyTrain(1);
        engine::RayHit hit;
        switch (c.target) {
            case Target::Ground:
                break;
            case Target::OtherObject: {
                engine::SceneObject& rock = Scene().CreateObject("Rock");
                // Has a collider, so the tap does hit something, but the object belongs to no
                // train.
                hit.collider = &rock.AddComponent<engine::Collider>(runtime.Physics());
                break;
            }
            case Target::Engine:
                hit = HitOn(train.Object());
                break;
            case Target::Wagon:
                hit = HitOn(train.Wagons().at(0)->Object());
                break;
            case Target::VipTrain:
                // Marked before the press, so the booster meets a train that already is VIP.
                train.SetBonusType(BonusType::Vip);
                hit = HitOn(train.Object());
                break;
            case Target::MovingTrain:
                // Taking away the ready mark is enough to stand for a moving train; it need not
                // really drive off.
                train.MarkNotReady();
                hit = HitOn(train.Object());
                break;
        }
        // Read after the switch, because one case has already made the train VIP. There the type
        // is the same either way, and only the active booster and the events show that nothing was
        // used.
        const BonusType before = train.BonusType();
        PressVip();
        events.clear();
        busters.OnWorldObjectClicked(hit);
        EXPECT_EQ(busters.ActiveBuster(), c.used ? nullptr : Vip());
        EXPECT_EQ(train.BonusType(), c.used ? BonusType::Vip : before);
        EXPECT_EQ(other.BonusType(), BonusType::Normal);
        EXPECT_EQ(events, c.used ? (Events{"vipApply", "released vip"}) : Events{});
        // In the unused cases the booster is still armed, so it is dropped before the next case
        // starts.
        busters.CancelActiveBuster();
    }
}

// Needs no target, so it is applied by the press itself and never waits as the active booster. The
// single unit in stock also shows that the last one still pays without a video.
TEST_F(BusterTest, TheAddMaxBoosterFromStockRaisesTheLimitAtOnce) {
    Boot(3, 1);
    Play(5);
    const int limit = MaxMoving();
    PressAddMax();
    EXPECT_EQ(StoredAddMax(), 0);
    EXPECT_EQ(MaxMoving(), limit + 3);
    EXPECT_EQ(AddMax()->UsedInLevelCount(), 1);
    EXPECT_EQ(busters.ActiveBuster(), nullptr);
    // There is no "armed" entry: the booster is only reported as released, after its caption and
    // its activation.
    EXPECT_EQ(events, (Events{"addMaxText 0", "addMaxActivate", "released addMax"}));
    EXPECT_TRUE(ads.Requests.empty());
}

// With no stock a rewarded video pays: watched, the use is granted once and no stock is taken;
// failed or closed early, nothing is paid and nothing granted.
TEST_F(BusterTest, AtZeroStockARewardedVideoPays) {
    struct Case {
        bool vip;
        bool watched;
        Events events;
    };
    // Paid by video, the state change comes before the activation event, the reverse of a use paid
    // from stock. No caption is sent, because no stock changes.
    const Case cases[] = {
        {false, true, {"released addMax", "addMaxActivate"}},
        {false, false, {}},
        {true, true, {"armed vip", std::string("vipActivate ") + kVipMessage}},
        {true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vip ? "vip" : "add-max") + (c.watched ? " watched" : " failed"));
        // The fake ads are shared by all cases, so old requests are dropped before this case's are
        // counted.
        ads.Requests.clear();
        BusterService fresh;
        preferences().SetInt(kVipKey, 0);
        preferences().SetInt(kAddMaxKey, 0);
        CurrencyService stocks;
        fresh.Initialize(bus, ads, stocks);
        fresh.OnBusterActivationStateChanged.Subscribe([&](Buster& buster, bool armed) {
            // Name() knows only the fixture's boosters. Of the two, only the VIP booster needs a
            // target, so that tells them apart here.
            events.push_back(std::string(armed ? "armed " : "released ") +
                             (buster.RequiresTarget() ? "vip" : "addMax"));
        });
        // Level 5 is the first at which both boosters are unlocked.
        Build(5);
        fresh.InitializeForLevel(&harness.Entry());
        const int limit = MaxMoving();
        events.clear();

        if (c.vip) {
            fresh.TryActivateBuster<VipTrainBuster>();
        } else {
            fresh.TryActivateBuster<AddCountMaxTrainsBuster>();
        }
        // Fatal, because the next check reads the first request.
        ASSERT_EQ(ads.Requests.size(), 1u);
        EXPECT_EQ(ads.Requests[0].Placement,
                  c.vip ? "bonus_vip_reward_placement" : "bonus_add_count_reward_placement");
        // The level goes on while the video shows.
        Run(2);
        EXPECT_TRUE(events.empty());
        ads.Answer(c.watched);

        EXPECT_EQ(events, c.events);
        EXPECT_EQ(StoredVip(), 0);
        EXPECT_EQ(StoredAddMax(), 0);
        // Only a watched add-max video raises the limit. A watched VIP video leaves its booster
        // armed instead, as the next check shows.
        EXPECT_EQ(MaxMoving(), limit + (!c.vip && c.watched ? 3 : 0));
        EXPECT_EQ(fresh.ActiveBuster() != nullptr, c.vip && c.watched);
        EXPECT_EQ(ads.Requests.size(), 1u);
        fresh.CancelActiveBuster();
    }
}

// The waiting video blocks both boosters, not only the one that asked for it.
TEST_F(BusterTest, APressWhileAVideoShowsStartsNoSecondVideo) {
    Boot(0, 0);
    Play(5);
    const int limit = MaxMoving();
    PressAddMax();
    Run(1);
    PressAddMax();
    PressVip();
    ASSERT_EQ(ads.Requests.size(), 1u);
    ads.Answer(true);
    // Three presses were made, but only the first is granted: one raise of 3 and one use counted.
    EXPECT_EQ(MaxMoving(), limit + 3);
    EXPECT_EQ(AddMax()->UsedInLevelCount(), 1);
    EXPECT_EQ(busters.ActiveBuster(), nullptr);
    // Once the video has ended the buttons work again.
    PressVip();
    // The list keeps answered requests, so the VIP video is the second one in it.
    EXPECT_EQ(ads.Requests.size(), 2u);
}

// An answer is good for one grant: the first raises the limit by 3, and the later ones, watched or
// failed, change nothing and send nothing.
TEST_F(BusterTest, AVideoAnsweredTwiceGrantsOnce) {
    Boot(0, 0);
    Play(5);
    const int limit = MaxMoving();
    PressAddMax();
    ads.Answer(true);
    ads.Answer(true);
    ads.Answer(false);
    EXPECT_EQ(MaxMoving(), limit + 3);
    EXPECT_EQ(AddMax()->UsedInLevelCount(), 1);
    EXPECT_EQ(events, (Events{"released addMax", "addMaxActivate"}));
}

TEST_F(BusterTest, TheAddMaxBoosterIsRefusedBeyondItsPerLevelLimitAndResetPerLevel) {
    Boot(3, 10);
    Play(5);
    const int limit = MaxMoving();
    for (int use = 0; use < 4; ++use) {
        PressAddMax();
    }
    // Three of the four presses are granted: the limit rises by 3 times 3, and the stock falls
    // from 10 to 7.
    EXPECT_EQ(MaxMoving(), limit + 9);
    EXPECT_EQ(StoredAddMax(), 7);
    EXPECT_EQ(AddMax()->UsedInLevelCount(), 3);

    // At the limit the stock is not taken, and no video is offered at zero stock either.
    AddMax()->AddBusters(-7);
    // Changing the stock sends a caption of its own, which must not be taken for an effect of the
    // press.
    events.clear();
    PressAddMax();
    EXPECT_TRUE(ads.Requests.empty());
    EXPECT_TRUE(events.empty());
    // Puts the seven units back, so the next level starts with stock to pay from.
    AddMax()->AddBusters(7);

    Play(6);
    // Read again, because the raises belong to the level before and the new level has its own
    // limit.
    const int nextLimit = MaxMoving();
    for (int use = 0; use < 4; ++use) {
        PressAddMax();
    }
    EXPECT_EQ(MaxMoving(), nextLimit + 9);
    // Three more uses are granted after the reset, so 7 becomes 4.
    EXPECT_EQ(StoredAddMax(), 4);
}

TEST_F(BusterTest, OnlyOneBoosterIsArmedAtATime) {
    Boot(3, 3);
    Play(5);
    const int limit = MaxMoving();
    PressVip();
    events.clear();
    // With the VIP booster armed, add-max and a second VIP press are both refused before anything
    // is paid. The VIP stock stays at 2 from the first press and add-max at 3.
    PressAddMax();
    PressVip();
    EXPECT_EQ(busters.ActiveBuster(), Vip());
    EXPECT_EQ(StoredVip(), 2);
    EXPECT_EQ(StoredAddMax(), 3);
    EXPECT_EQ(MaxMoving(), limit);
    EXPECT_TRUE(events.empty());
}

// Arming is where a booster is paid: one dropped unused (the level is left or restarted) keeps
// its unit of stock or its watched video spent, and closes the VIP message.
TEST_F(BusterTest, ACancelledBoosterKeepsItsPaymentSpent) {
    struct Case {
        const char* name;
        int stock;
        bool byLevelLoad;
        int storedAfter;
    };
    const Case cases[] = {
        {"paid from stock, state left", 3, false, 2},
        {"paid by video, state left", 0, false, 0},
        {"paid from stock, next level built", 3, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BusterService fresh;
        preferences().SetInt(kVipKey, c.stock);
        CurrencyService stocks;
        fresh.Initialize(bus, ads, stocks);
        Build(3);
        fresh.InitializeForLevel(&harness.Entry());
        fresh.TryActivateBuster<VipTrainBuster>();
        if (c.stock == 0) {
            // At zero stock the press only asks for a video; the booster is armed once that video
            // has been watched.
            ads.Answer(true);
        }
        ASSERT_NE(fresh.ActiveBuster(), nullptr);
        events.clear();
        if (c.byLevelLoad) {
            // Preparing a level drops the armed booster just as cancelling does, even when the
            // entry point is the same.
            fresh.InitializeForLevel(&harness.Entry());
        } else {
            fresh.CancelActiveBuster();
        }
        EXPECT_EQ(fresh.ActiveBuster(), nullptr);
        EXPECT_EQ(StoredVip(), c.storedAfter);
        ASSERT_FALSE(events.empty());
        // Leads the list because this service's released event has no subscriber here. The
        // captions of a newly prepared level can only follow it.
        EXPECT_EQ(events[0], "vipApply");
        for (const std::string& event : events) {
            // A returned unit would show as a caption one higher, "vipText 3" after a stock of 2.
            // The "vipText 3 locked" sent while a level is prepared is a different text and does
            // not match.
            EXPECT_NE(event, "vipText " + std::to_string(c.storedAfter + 1)) << "nothing returned";
        }
    }
}

// A video still showing when the state is left is answered later: a watched one completes its
// activation (the VIP booster is armed, its message asked for), a failed one does nothing, and
// neither gives stock back. The next level's preparation releases the armed booster.
TEST_F(BusterTest, AVideoAnsweredAfterTheStateIsLeftCompletesItsActivation) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "failed");
        BusterService fresh;
        preferences().SetInt(kVipKey, 0);
        CurrencyService stocks;
        fresh.Initialize(bus, ads, stocks);
        Build(3);
        fresh.InitializeForLevel(&harness.Entry());
        fresh.TryActivateBuster<VipTrainBuster>();
        // Nothing is armed yet, as the video is still unanswered. Cancelling does not withdraw the
        // request, so its answer still counts.
        fresh.CancelActiveBuster();
        events.clear();
        ads.Answer(watched);
        EXPECT_EQ(fresh.ActiveBuster(), watched ? VipOf(fresh) : nullptr);
        EXPECT_EQ(StoredVip(), 0);
        // Arming is checked through ActiveBuster, since nobody subscribes to this service's state
        // event.
        EXPECT_EQ(events, watched ? Events{std::string("vipActivate ") + kVipMessage} : Events{});

        fresh.InitializeForLevel(&harness.Entry());
        EXPECT_EQ(fresh.ActiveBuster(), nullptr);
        EXPECT_EQ(StoredVip(), 0);
    }
}

// An add-max video answered after the level was left finds no level to raise: nothing is
// raised or counted, and the video stays spent.
TEST_F(BusterTest, AnAddMaxVideoAnsweredAfterTheStateIsLeftRaisesNothing) {
    Boot(0, 0);
    Play(5);
    const int limit = MaxMoving();
    PressAddMax();
    // From here the booster has no level to act on, although the fixture's level still stands and
    // its limit can be read.
    busters.CancelActiveBuster();
    events.clear();
    ads.Answer(true);
    EXPECT_EQ(MaxMoving(), limit);
    EXPECT_EQ(AddMax()->UsedInLevelCount(), 0);
    EXPECT_EQ(StoredAddMax(), 0);
    // The activation is still announced, but without the "released addMax" that goes with a use
    // that took effect.
    EXPECT_EQ(events, (Events{"addMaxActivate"}));
}

TEST_F(BusterTest, AnAddMaxUseWithNoLevelToRaiseSpendsItsPayment) {
    Boot(3, 2);
    Play(5);
    // Takes the entry point away while the booster stays unlocked, so the press is accepted and
    // paid for.
    busters.InitializeForLevel(nullptr);
    events.clear();
    PressAddMax();
    // One of the two units is gone although nothing was raised, and no use is counted against the
    // level's limit.
    EXPECT_EQ(StoredAddMax(), 1);
    EXPECT_EQ(AddMax()->UsedInLevelCount(), 0);
    EXPECT_EQ(events, (Events{"addMaxText 1", "addMaxActivate"}));
}

// The stored stock decides how a use is paid, also when it was changed past the booster: a
// unit is never taken and granted for nothing, and no video is asked for while stock is left.
TEST_F(BusterTest, TheStoredStockDecidesHowAUseIsPaid) {
    struct Case {
        const char* name;
        int stock;
        int changedPastTheBooster;
        bool byVideo;
        int storedAfter;
    };
    // First case: 1 less 1 leaves 0, so a video is asked for and the limit waits for its answer.
    // Second case: 0 plus 1 gives 1, so that unit pays, the store is back at 0 and the limit rises
    // by 3.
    const Case cases[] = {
        {"the last unit taken elsewhere", 1, -1, true, 0},
        {"a unit added elsewhere to none", 0, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads.Requests.clear();
        BusterService fresh;
        preferences().SetInt(kAddMaxKey, c.stock);
        CurrencyService stocks;
        fresh.Initialize(bus, ads, stocks);
        Build(5);
        fresh.InitializeForLevel(&harness.Entry());
        const int limit = MaxMoving();
        // Changed after the level was prepared, so a count remembered by the booster from that
        // moment would now be wrong.
        stocks.Get(CurrencyType::buster_add_max_trains).AddCurrency(c.changedPastTheBooster);
        fresh.TryActivateBuster<AddCountMaxTrainsBuster>();
        EXPECT_EQ(ads.Requests.size(), c.byVideo ? 1u : 0u);
        EXPECT_EQ(StoredAddMax(), c.storedAfter);
        EXPECT_EQ(MaxMoving(), limit + (c.byVideo ? 0 : 3));
    }
}

TEST_F(BusterTest, AddedBoostersShowInTheCaption) {
    Boot(0, 0);
    Play(5);
    Vip()->AddBusters(1);
    AddMax()->AddBusters(2);
    // One caption for each addition, showing the new stock. Both boosters are open at level 5, so
    // neither caption is marked locked.
    EXPECT_EQ(events, (Events{"vipText 1", "addMaxText 2"}));
    EXPECT_EQ(StoredVip(), 1);
    EXPECT_EQ(StoredAddMax(), 2);
    // The added unit is real stock: it pays for this press, which would otherwise have needed a
    // video.
    PressVip();
    EXPECT_TRUE(ads.Requests.empty());
    EXPECT_EQ(StoredVip(), 0);
}

// No level is prepared here, and that is the step that unlocks boosters. Until then a press takes
// no stock, whatever the store holds.
TEST_F(BusterTest, EveryBoosterStartsLockedAndIsFoundByItsClass) {
    Boot(3, 3);
    ASSERT_NE(Vip(), nullptr);
    ASSERT_NE(AddMax(), nullptr);
    EXPECT_TRUE(Vip()->IsLocked());
    EXPECT_TRUE(AddMax()->IsLocked());
    EXPECT_EQ(Vip()->LevelUnlock(), 3);
    EXPECT_EQ(AddMax()->LevelUnlock(), 5);
    EXPECT_EQ(Vip()->RewardPlacement(), "bonus_vip_reward_placement");
    EXPECT_EQ(AddMax()->RewardPlacement(), "bonus_add_count_reward_placement");
    PressVip();
    PressAddMax();
    EXPECT_EQ(StoredVip(), 3);
    // The list was not cleared in this test, so it also shows that starting the service sends no
    // captions.
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace game
