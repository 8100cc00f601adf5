// The game as it starts registers the currencies and the booster service.
#include <gtest/gtest.h>

#include "game/economy/CurrencyRepository.h"
#include "game/economy/CurrencyService.h"
#include "game/economy/ICurrencyService.h"
#include "game/play/IBusterService.h"
#include "tests/support/BootedGame.h"

namespace game {
namespace {

using EconomyRegistration = BootedGame;

// Starting the game is the fixture's work, so the test adds nothing to the container and sees only
// what start-up registered.
TEST_F(EconomyRegistration, TheStartedGameHasItsCurrenciesAndBoosters) {
    ServiceContainer& services = ServiceContainer::Container();
    ASSERT_TRUE(services.Has<ICurrencyService>());
    // The cast looks behind the interface, so another implementation registered in its place fails
    // here.
    EXPECT_NE(dynamic_cast<CurrencyService*>(services.Get<ICurrencyService>()), nullptr);
    EXPECT_TRUE(services.Has<IBusterService>());

    CurrencyRepository& coins = services.Get<ICurrencyService>()->Get(CurrencyType::hard_curr);
    EXPECT_EQ(coins.CurrencyCount(), 0);
    EXPECT_EQ(services.Get<ICurrencyService>()->Get(CurrencyType::buster_vip_train).CurrencyCount(),
              3);
    // From a count of 0, adding 40 must leave 40 in the store itself, under "currency_amount_" and
    // the currency's name.
    coins.AddCurrency(40);
    EXPECT_EQ(preferences.GetInt("currency_amount_hard_curr"), 40);
}

}  // namespace
}  // namespace game
