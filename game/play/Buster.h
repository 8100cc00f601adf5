// Buster: a booster the player uses during a level. It is locked below its unlock level, may be
// used a limited number of times per level and is paid for with one unit of its stored stock,
// or with a rewarded video when the stock is empty.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/physics/RayHit.h"

namespace game {

class CurrencyRepository;
class EntryPoint;
class IAdsService;
class IPublisher;

class Buster {
public:
    enum class ApplicationResult {
        Success = 0,
        Failed = 1,
        NotApplicable = 2,
    };
    using ActivationCallback = std::function<void(bool)>;

    virtual ~Buster() = default;
    Buster(const Buster&) = delete;
    Buster& operator=(const Buster&) = delete;

    // Whether the booster waits for a tapped target after its activation.
    virtual bool RequiresTarget() const = 0;

    int LevelUnlock() const { return levelUnlock_; }
    bool IsLocked() const { return isLocked_; }
    int TotalCount() const { return totalCount_; }
    int UsedInLevelCount() const { return usedInLevelCount_; }
    const std::string& RewardPlacement() const { return rewardPlacement_; }
    // True between asking for a rewarded video and its answer.
    bool IsAwaitingVideo() const { return awaitingVideo_; }

    // Pays for one use and reports the outcome. A locked booster, or one whose video is still
    // showing, does nothing and never calls back; at the per-level limit the answer is false.
    // With stock one unit is taken and the answer is true at once; with none a rewarded video
    // pays and the answer is whether it was watched. Arming is where a use is paid: a use that
    // is then dropped keeps its payment spent.
    void Activate(ActivationCallback onActivationComplete);
    // Applies the booster; a success counts against the per-level limit.
    ApplicationResult TryApply(EntryPoint* entryPoint, const engine::RayHit& hit);

    void ResetPerLevelUsage();
    void Unlock();
    void Lock();
    // Publishes the apply event, which closes what the activation opened.
    void CancelBuster();
    void AddBusters(int value);

protected:
    // The event bus, stock and ads service outlive the booster.
    Buster(IPublisher& eventBus, CurrencyRepository& currencyRepository, IAdsService& adsService,
           std::string rewardPlacement, int levelUnlock, int perLevelUsageLimit);

    virtual ApplicationResult ApplyLogic(EntryPoint* entryPoint, const engine::RayHit& hit) = 0;
    virtual void PublishBusterTextEvent() = 0;
    virtual void PublishBusterApplyEvent() = 0;
    virtual void PublishBusterActivateEvent() = 0;

    IPublisher& EventBus() const { return eventBus_; }
    // What the button shows: the unlock level while locked, otherwise the number owned.
    int TextValue() const { return isLocked_ ? levelUnlock_ : totalCount_; }

private:
    void PayByVideo(ActivationCallback onActivationComplete);
    void OnVideoAnswered(std::uint64_t request, bool isWatched,
                         const ActivationCallback& onActivationComplete);

    const std::string rewardPlacement_;
    IAdsService& adsService_;
    // Mirrors the stock: every change through the booster goes to the repository too.
    int totalCount_;
    const int perLevelUsageLimit_;
    int usedInLevelCount_ = 0;
    const int levelUnlock_;
    bool isLocked_ = true;
    IPublisher& eventBus_;
    CurrencyRepository& currencyRepository_;
    // Each video request has its number; only the first answer to the latest one counts.
    std::uint64_t videoRequest_ = 0;
    bool awaitingVideo_ = false;
};

}  // namespace game
