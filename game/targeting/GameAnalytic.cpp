// GameAnalytic: the counters, the timing and the reports of each level attempt.
#include "game/targeting/GameAnalytic.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/ConstantKeys.h"
#include "game/core/LevelParameters.h"
#include "game/services/IEventAnalytics.h"
#include "game/services/IMissionAnalytics.h"
#include "game/targeting/TimeCalculates.h"

namespace game {
namespace {

// Turns the moments of a level into reports, built on shared state: the level number, start time
// and active flag that BeginTiming sets. A start or restart arms that state and raises stored
// counters; completing, failing or leaving disarms it, so an end with no start or restart before
// it reports nothing. Counters are read from the store each time, not cached here. An event goes
// out as JSON and to the log; a leave sends no mission.
engine::PreferenceStore& Store() {
    return engine::Platform::Preferences();
}

constexpr const char* kLevelNumber = "level_number";
constexpr const char* kLevelCount = "level_count";
constexpr const char* kLevelAttempt = "level_attempt";
constexpr const char* kGameSeconds = "game_seconds";

}  // namespace

GameAnalytic::GameAnalytic(IEventAnalytics& events, IMissionAnalytics& missions, bool isDebug)
    : events_(events), missions_(missions), isDebug_(isDebug) {}

void GameAnalytic::BeginTiming() {
    // Kept for the whole attempt, so the end reports and the attempt key stay with the level that
    // was started even if LevelParameters has moved on.
    levelNumber_ = LevelParameters::LevelNumber();
    startTime_ = engine::Platform::UtcNow();
    isLevelActive_ = true;
}

void GameAnalytic::LevelStart() {
    BeginTiming();
    Store().WriteTogether([this] {
        // Both counters are raised before the event is built, as it carries the new values: the
        // third start of level 5, eighth in the total, sends level_count 8 and level_attempt 3.
        const std::int64_t count = CountLevel();
        const std::int64_t attempt = CountAttempt();
        SendTallyraEvent(LevelStartEventName, CountedParameters(count, attempt));
        MissionData mission = Mission(false);
        mission.Attempt = attempt;
        missions_.MissionStarted(mission);
    });
}

void GameAnalytic::LevelAbandoned() {
    BeginTiming();
    Store().WriteTogether([this] {
        const std::int64_t count = CountLevel();
        // A restart raises the total but only reads the attempts: after 8 and 3 it sends 9 and 3.
        const std::int64_t attempt = LevelAttempt();
        SendTallyraEvent(LevelRestartEventName, CountedParameters(count, attempt));
        missions_.MissionAbandoned(Mission(true));
    });
}

void GameAnalytic::LevelComplete() {
    // Mission(true) reads the attempt count before EndLevel tests the active flag, so the store is
    // read even when nothing gets reported.
    EndLevel(LevelCompleteEventName, &IMissionAnalytics::MissionCompleted, Mission(true));
}

void GameAnalytic::LevelFail() {
    MissionData mission = Mission(true);
    mission.FailureReason = FailureReason;
    EndLevel(LevelFailEventName, &IMissionAnalytics::MissionFailed, mission);
}

void GameAnalytic::EndLevel(std::string_view eventName,
                            void (IMissionAnalytics::*mission)(const MissionData&),
                            const MissionData& data) {
    if (!isLevelActive_) {
        return;
    }
    // Cleared before reporting, so a leave after a completion stops at its own guard.
    isLevelActive_ = false;
    // Captures the arguments by reference, so the lambda must not be kept beyond this call.
    Store().WriteTogether([&] {
        SendTallyraEvent(eventName, TimedParameters());
        (missions_.*mission)(data);
    });
}

void GameAnalytic::LevelLeave() {
    // A debug leave returns before the flag is cleared: the level stays active and a later
    // completion still reports.
    if (isDebug_ || !isLevelActive_) {
        return;
    }
    isLevelActive_ = false;
    SendTallyraEvent(LevelLeaveEventName, TimedParameters());
}

GameAnalytic::Parameters GameAnalytic::CountedParameters(std::int64_t count,
                                                         std::int64_t attempt) const {
    return {{kLevelNumber, levelNumber_}, {kLevelCount, count}, {kLevelAttempt, attempt}};
}

GameAnalytic::Parameters GameAnalytic::TimedParameters() const {
    // Reads the counters without raising them; the seconds run from the latest start or restart,
    // with 61.9 sent as 61.
    return {{kLevelNumber, levelNumber_},
            {kLevelCount, LevelCount()},
            {kLevelAttempt, LevelAttempt()},
            {kGameSeconds, TimeCalculates::SecondsToNow(startTime_)}};
}

MissionData GameAnalytic::Mission(bool withUserScore) const {
    MissionData mission;
    mission.IsTutorial = false;
    mission.Type = LevelType;
    // Level 12 gives the name "main_12" and the id "12".
    mission.Name = std::string(LevelType) + "_" + std::to_string(levelNumber_);
    mission.Id = std::to_string(levelNumber_);
    if (withUserScore) {
        mission.UserScore = 0;
        mission.Attempt = LevelAttempt();
    }
    return mission;
}

void GameAnalytic::SendTallyraEvent(std::string_view eventName, const Parameters& parameters) {
    engine::Json json = engine::Json::object();
    for (const auto& [key, value] : parameters) {
        json[key] = value;
    }
    events_.ReportEvent(eventName, json.dump());
    PrintEvent(eventName, parameters);
}

void GameAnalytic::PrintEvent(std::string_view eventName, const Parameters& parameters) {
    std::string text = PrintPrefix;
    // The unsigned char parameter matters: std::toupper is undefined for negative char values.
    std::transform(eventName.begin(), eventName.end(), std::back_inserter(text),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Logs, after the prefix, "LEVEL_START_level_number: 5_level_count: 8_level_attempt: 3".
    for (const auto& [key, value] : parameters) {
        text += "_" + key + ": " + std::to_string(value);
    }
    engine::Log::Info(text);
}

std::int64_t GameAnalytic::LevelCount() {
    // A negative stored count reads as 0.
    return std::max<std::int64_t>(Store().GetCount(ConstantKeys::LevelCountKey, 0), 0);
}

// In the store, so a count kept by another writer is counted on, not overwritten; a failed write
// fails the change the count belongs to.
std::int64_t GameAnalytic::CountLevel() {
    // When the store returns no new count, the stored one is reported unraised.
    return Store().AddToCount(ConstantKeys::LevelCountKey, 1).value_or(LevelCount());
}

std::string GameAnalytic::AttemptKey() const {
    // Depends on BeginTiming having set the level number; changing this format would leave
    // attempts already stored under the old keys uncounted.
    return ConstantKeys::LevelAttemptKey + std::to_string(levelNumber_);
}

std::int64_t GameAnalytic::LevelAttempt() const {
    return std::max<std::int64_t>(Store().GetCount(AttemptKey(), 0), 0);
}

std::int64_t GameAnalytic::CountAttempt() const {
    return Store().AddToCount(AttemptKey(), 1).value_or(LevelAttempt());
}

}  // namespace game
