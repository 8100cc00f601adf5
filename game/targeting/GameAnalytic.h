// GameAnalytic: level analytics. It times each level attempt from its start, keeps the levels
// started in total and the attempts per level in the preference store, and reports starts,
// restarts, completions and leaves to the event analytics and the publisher's missions. Each
// report is stored in one change with the counters it carries, so neither is kept without the
// other. One object for the run, held by the service registry rather than in static state.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/IService.h"
#include "game/services/MissionData.h"

namespace game {

class IEventAnalytics;
class IMissionAnalytics;

class GameAnalytic final : public IService {
public:
    static constexpr const char* LevelType = "main";
    static constexpr const char* LevelStartEventName = "level_start";
    static constexpr const char* LevelCompleteEventName = "level_complete";
    static constexpr const char* LevelLeaveEventName = "level_leave";
    static constexpr const char* LevelRestartEventName = "level_restart";
    static constexpr const char* LevelFailEventName = "level_fail";
    static constexpr const char* FailureReason = "Time_Is_Out";
    static constexpr const char* PrintPrefix = "TallyraEvent====> event: ";

    // The services outlive this object. In a debug run a leave reports nothing.
    GameAnalytic(IEventAnalytics& events, IMissionAnalytics& missions, bool isDebug);

    // Gameplay is entered.
    void LevelStart();
    // The player restarts the level.
    void LevelAbandoned();
    void LevelComplete();
    // The level is lost for good; nothing in the game calls it.
    void LevelFail();
    // The player goes home to the menu.
    void LevelLeave();

    bool IsLevelActive() const { return isLevelActive_; }

private:
    using Parameters = std::vector<std::pair<std::string, std::int64_t>>;

    void BeginTiming();
    // The first end of a timed level reports it; later ones report nothing.
    void EndLevel(std::string_view eventName,
                  void (IMissionAnalytics::*mission)(const MissionData&), const MissionData& data);
    void SendTallyraEvent(std::string_view eventName, const Parameters& parameters);
    static void PrintEvent(std::string_view eventName, const Parameters& parameters);
    MissionData Mission(bool withUserScore) const;
    Parameters CountedParameters(std::int64_t count, std::int64_t attempt) const;
    Parameters TimedParameters() const;

    static std::int64_t LevelCount();
    // Adds one to the level count in the store; the count stored after.
    static std::int64_t CountLevel();
    std::int64_t LevelAttempt() const;
    // Adds one to this level's attempts in the store; the count stored after.
    std::int64_t CountAttempt() const;
    std::string AttemptKey() const;

    IEventAnalytics& events_;
    IMissionAnalytics& missions_;
    bool isDebug_;
    bool isLevelActive_ = false;
    int levelNumber_ = 0;
    std::chrono::system_clock::time_point startTime_;
};

}  // namespace game
