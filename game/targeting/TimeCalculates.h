// TimeCalculates: play-time accounting kept in the preference store: the start of this run,
// the last time the game went to the background, the total time in earlier runs, and the
// first and last payment times. Nothing is held in memory; every query reads the store.
#pragma once

#include <chrono>

#include "game/targeting/TimeSave.h"

namespace game {

class TimeCalculates {
public:
    // Whole seconds from `from` to now (UTC), truncated toward zero; negative when `from` is
    // later than now. Limited to the range of int.
    static int SecondsToNow(const TimeSave& from);
    static int SecondsToNow(std::chrono::system_clock::time_point from);
    // SecondsToNow of the time stored under `key`; an absent or unreadable one counts as now.
    static int SecondsSinceStored(const char* key);

    // Seconds since the stored leave time; 0 while none is stored.
    static double OfflineTimeSeconds();
    // Seconds since the stored start of this run.
    static double OnlineTimeSeconds();
    // The stored total of earlier runs plus this run so far.
    static int TotalOnlineTime();

    // Seconds since the stored payment time; 0 while none is stored. The setters store the
    // current time, whatever value they are given.
    static double FirstPaymentTime();
    static void SetFirstPaymentTime(double ignored);
    static double Last_Payment_Time();
    static void SetLast_Payment_Time(double ignored);

    // Stores now as the start of this run.
    static void SaveEnterTime();
    // Stores now as the leave time when the game goes to the background (isPause true); the
    // game's closing counts as going to the background too.
    static void SaveLeaveTime(bool isPause);
    // Adds the previous run (its start to its last leave time) to the stored total. Run once
    // at start-up, before SaveEnterTime. A leave time older than the start adds nothing.
    static void RecalculateSessionTimeSave();
};

}  // namespace game
