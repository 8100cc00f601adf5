// The two registries: keyed by the interface named at registration, first registration wins.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/core/HandlerContainer.h"
#include "game/core/ServiceContainer.h"

namespace game {
namespace {

struct ISoundLike : IService {};
struct IAdsLike : IService {};
// Each interface brings its own IService base, so a conversion straight to IService would be
// ambiguous and has to go through one of the two interfaces.
struct SoundLike : ISoundLike, IAdsLike {};
struct IInputLikeHandler : IHandler {};
struct InputLikeHandler : IInputLikeHandler {};

class Registries : public ::testing::Test {
protected:
    void SetUp() override {
        ServiceContainer::Container().Reset();
        HandlerContainer::Container().Reset();
    }
    // The registered objects are locals of the test bodies, so their addresses must not stay in
    // the containers for a later test to find.
    void TearDown() override { SetUp(); }
};

TEST_F(Registries, KeyIsTheInterfaceNamedNotTheConcreteType) {
    SoundLike sound;
    ServiceContainer& services = ServiceContainer::Container();
    EXPECT_EQ(services.Register<ISoundLike>(&sound), &sound);
    EXPECT_EQ(services.Get<ISoundLike>(), &sound);
    // The object does implement IAdsLike, but it was registered under ISoundLike alone, and the
    // lookup does not search by what an object could be cast to.
    EXPECT_THROW(services.Get<IAdsLike>(), std::out_of_range);
}

TEST_F(Registries, FirstRegistrationWinsAndIsReturnedAgain) {
    SoundLike a;
    SoundLike b;
    ServiceContainer& services = ServiceContainer::Container();
    services.Register<ISoundLike>(&a);
    // The second call hands back a, not its own argument, so a caller has to go on with the
    // returned pointer.
    EXPECT_EQ(services.Register<ISoundLike>(&b), &a);
    EXPECT_EQ(services.Get<ISoundLike>(), &a);
}

TEST_F(Registries, OneObjectUnderTwoKeysAndOneContainerForEveryCaller) {
    SoundLike both;
    ServiceContainer::Container().Register<ISoundLike>(&both);
    ServiceContainer::Container().Register<IAdsLike>(&both);
    EXPECT_EQ(&ServiceContainer::Container(), &ServiceContainer::Container());
    // The cast picks the matching base inside the object, as the two interface pointers need not
    // hold the same address.
    EXPECT_EQ(ServiceContainer::Container().Get<IAdsLike>(), static_cast<IAdsLike*>(&both));
    EXPECT_EQ(ServiceContainer::Container().Get<ISoundLike>(), static_cast<ISoundLike*>(&both));
}

TEST_F(Registries, ServicesAndHandlersAreSeparate) {
    InputLikeHandler handler;
    HandlerContainer::Container().Register<IInputLikeHandler>(&handler);
    EXPECT_EQ(HandlerContainer::Container().Get<IInputLikeHandler>(), &handler);
    EXPECT_FALSE(ServiceContainer::Container().Has<ISoundLike>());
}

TEST_F(Registries, FindGivesTheRegisteredObjectOrNothingWhereGetWouldThrow) {
    EXPECT_EQ(ServiceContainer::Container().Find<ISoundLike>(), nullptr);
    EXPECT_THROW(ServiceContainer::Container().Get<ISoundLike>(), std::out_of_range);
    SoundLike sound;
    ServiceContainer::Container().Register<ISoundLike>(&sound);
    EXPECT_EQ(ServiceContainer::Container().Find<ISoundLike>(), &sound);
}

}  // namespace
}  // namespace game
