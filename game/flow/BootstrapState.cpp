/*
 * Performs the start-up in the constructor: the install record and session times first, then the
 * services, then the handlers. The order carries data: the install id stored in the first step is
 * read back when analytics starts, and the boosters are given services made before them or just
 * after. The registries hold raw pointers while this state's two vectors hold the objects, so what
 * is made here can be looked up only while the state lives. Enter does no set-up; it passes
 * straight on to the loading state.
 */
#include "game/flow/BootstrapState.h"

#include "engine/ads/LocalMediation.h"
#include "engine/analytics/AnalyticsDelivery.h"
#include "engine/analytics/OutboxEvent.h"
#include "engine/core/Device.h"
#include "engine/core/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/ConstantKeys.h"
#include "game/core/EventBus.h"
#include "game/core/HandlerContainer.h"
#include "game/core/IRoutineRunner.h"
#include "game/core/ServiceContainer.h"
#include "game/economy/CurrencyService.h"
#include "game/flow/GameBootstrapper.h"
#include "game/flow/GameLoadState.h"
#include "game/flow/LoadDurationValue.h"
#include "game/flow/StateMachine.h"
#include "game/level/DataExtensions.h"
#include "game/play/BusterService.h"
#include "game/play/InputService.h"
#include "game/services/AdsService.h"
#include "game/services/HapticHandler.h"
#include "game/services/InputHandler.h"
#include "game/services/PublisherAnalytics.h"
#include "game/services/SoundHandler.h"
#include "game/services/SoundService.h"
#include "game/services/TallyraAnalytics.h"
#include "game/targeting/GameAnalytic.h"
#include "game/targeting/TimeCalculates.h"
#include "game/targeting/TimeSave.h"
#include "game/targeting/conditions/AttributeConditionsContainer.h"
#include "game/targeting/conditions/GameAttributeValues.h"
#include "game/ui/ViewContainer.h"

namespace game {

BootstrapState::BootstrapState(StateMachine& stateMachine, IRoutineRunner& runner,
                               const InitialData& initialData, ServiceContainer& serviceContainer,
                               HandlerContainer& handlerContainer)
    : stateMachine_(stateMachine), routineRunner_(runner), attributeSources_(serviceContainer) {
    InitializeAttributeParameters();
    RegisterServices(initialData, serviceContainer);
    RegisterHandlers(handlerContainer);
}

BootstrapState::~BootstrapState() {
    // The comparison is by address, so sources that someone else has installed since then stay in
    // place. Clearing our own keeps the global from pointing at a member that is about to be
    // destroyed.
    if (&GameAttributeValues::Sources() == &attributeSources_.Sources()) {
        GameAttributeValues::InstallSources(nullptr);
    }
}

void BootstrapState::InitializeAttributeParameters() {
    engine::PreferenceStore& prefs = engine::Platform::Preferences();
    if (!prefs.HasKey(ConstantKeys::TimeFromInstallKey)) {
        // Together: a run killed between the two would keep an install time without its
        // version for good, since a stored time means the record is never written again.
        prefs.WriteTogether([&prefs] {
            prefs.SetString(ConstantKeys::TimeFromInstallKey, DataExtensions::ToJson(TimeSave()));
            prefs.SetString(ConstantKeys::InstallVersionKey,
                            engine::Platform::GetDevice().ApplicationVersion());
            prefs.SetString(ConstantKeys::InstallIdKey, engine::OutboxEvent::NewId());
        });
    } else if (prefs.GetString(ConstantKeys::InstallIdKey).empty()) {
        // An install from before the id: it gets one now, once.
        prefs.SetString(ConstantKeys::InstallIdKey, engine::OutboxEvent::NewId());
    }
    TimeCalculates::RecalculateSessionTimeSave();
    // Both pause listeners added in this function are static functions, so neither subscription
    // holds a pointer to this state.
    routineRunner_.OnAppPause.Subscribe(&TimeCalculates::SaveLeaveTime);
    TimeCalculates::SaveEnterTime();
    // The sources go in before InitializeAttributes, so that anything it reads through
    // GameAttributeValues finds them.
    GameAttributeValues::InstallSources(&attributeSources_.Sources());
    AttributeConditionsContainer::InitializeAttributes();
    routineRunner_.OnAppPause.Subscribe(&AttributeConditionsContainer::OnAppPause);
}

// The services made here are registered through get() before their owner is moved into
// ownedServices_; after the move the local pointer is null and there would be nothing to register.
void BootstrapState::RegisterServices(const InitialData& initialData, ServiceContainer& services) {
    auto viewContainer = std::make_unique<ViewContainer>(initialData.UIData);
    services.Register<IViewContainer>(viewContainer.get());
    ownedServices_.push_back(std::move(viewContainer));

    auto ads = std::make_unique<AdsService>(
        routineRunner_, std::make_unique<engine::LocalMediation>(initialData.AdProviderSettings,
                                                                 *initialData.UIData.UIParent));
    // Taken before the move below and still good after it: moving a unique_ptr hands over the
    // ownership, while the object stays at its address.
    IAdsService& adsService = *ads;
    services.Register<IAdsService>(ads.get());
    ownedServices_.push_back(std::move(ads));

    auto currency = std::make_unique<CurrencyService>();
    ICurrencyService& currencyService = *currency;
    services.Register<ICurrencyService>(currency.get());
    ownedServices_.push_back(std::move(currency));

    // Its boosters are made by Initialize, from the event bus, the ads service and the stocks.
    auto busters = std::make_unique<BusterService>();
    IBusterService& busterService = *busters;
    services.Register<IBusterService>(busters.get());
    ownedServices_.push_back(std::move(busters));

    auto eventBus = std::make_unique<EventBus>();
    services.Register<IEventBus>(eventBus.get());
    ownedServices_.push_back(std::move(eventBus));

    adsService.Initialize(initialData.AdInitialData);
    // The booster service was registered before the event bus existed, so it gets the objects it
    // works with here, once all three have been made.
    busterService.Initialize(*services.Get<IEventBus>(), adsService, currencyService);

    auto sound = std::make_unique<SoundService>();
    sound->Initialize(initialData.SoundData);
    services.Register<ISoundService>(sound.get());
    ownedServices_.push_back(std::move(sound));

    auto input = std::make_unique<InputService>(initialData.InputData);
    services.Register<IInputService>(input.get());
    ownedServices_.push_back(std::move(input));

    // The runner belongs to the caller, so it is registered without going into ownedServices_.
    services.Register<IRoutineRunner>(&routineRunner_);

    RegisterAnalytics(initialData.AnalyticsData, services);
}

void BootstrapState::RegisterAnalytics(const engine::UploaderSettings& delivery,
                                       ServiceContainer& services) {
    // A copy, because the id has to be filled in and the start-up data is const here.
    engine::UploaderSettings settings = delivery;
    // Never the machine's own id, which is not to be sent, and never empty.
    settings.DistinctId = engine::Platform::Preferences().GetString(ConstantKeys::InstallIdKey);
    engine::Platform::Analytics().Start(settings);

    auto events = std::make_unique<TallyraAnalytics>();
    IEventAnalytics& eventAnalytics = *events;
    services.Register<IEventAnalytics>(events.get());
    ownedServices_.push_back(std::move(events));

    auto missions = std::make_unique<PublisherAnalytics>();
    IMissionAnalytics& missionAnalytics = *missions;
    services.Register<IMissionAnalytics>(missions.get());
    ownedServices_.push_back(std::move(missions));

    // Made after the other two because it takes them by reference. It is registered under its
    // concrete type, so a lookup has to ask for GameAnalytic itself, as the gameplay state does.
    auto levels = std::make_unique<GameAnalytic>(eventAnalytics, missionAnalytics,
                                                 GameBootstrapper::IsDebug());
    services.Register<GameAnalytic>(levels.get());
    ownedServices_.push_back(std::move(levels));
}

// Handlers have a registry and an owning vector of their own. The gameplay state takes
// IInputHandler from that registry to initialise the input service, so a handler must be
// registered before play begins.
void BootstrapState::RegisterHandlers(HandlerContainer& handlers) {
    auto input = std::make_unique<InputHandler>();
    handlers.Register<IInputHandler>(input.get());
    ownedHandlers_.push_back(std::move(input));

    auto haptic = std::make_unique<HapticHandler>(routineRunner_);
    handlers.Register<IHapticHandler>(haptic.get());
    ownedHandlers_.push_back(std::move(haptic));

    auto sound = std::make_unique<SoundHandler>();
    handlers.Register<ISoundHandler>(sound.get());
    ownedHandlers_.push_back(std::move(sound));
}

void BootstrapState::Enter() {
    // Set before the switch, so that an Exit run by it has the last word; set afterwards, the flag
    // would stay true for a state already left.
    isActive_ = true;
    stateMachine_.Enter<GameLoadState>(LoadDurationValue{kLoadDuration});
}

void BootstrapState::Exit() {
    isActive_ = false;
}

}  // namespace game
