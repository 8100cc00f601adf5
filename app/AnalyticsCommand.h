// AnalyticsCommand: `railbox analytics status|export`, what waits in the player's analytics
// outbox, read without sending or removing anything.
#pragma once

#include <filesystem>
#include <iosfwd>

namespace app {

// "N events wait, the oldest since TIME" (or "no events wait") and, when the capacity dropped
// some, how many. A data folder without a store has nothing waiting and is left as it is. A
// store that cannot be opened is named on `err`, exit code 1.
int RunAnalyticsStatus(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);
// Every waiting event as one JSON object a line, oldest first: "uuid", "service", "event",
// "timestamp" and "properties".
int RunAnalyticsExport(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

}  // namespace app
