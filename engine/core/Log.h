// Log: the game's log with three levels; texts are fixed strings chosen by the callers.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    // Lines below this level are dropped.
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Parses "info", "warning", "error" or "off"; false for any other text.
    static bool ParseLevel(std::string_view text, LogLevel& level);

    // An extra receiver of every line that passes the level, e.g. a test's capture.
    static void SetSink(Sink sink);

private:
    static void Write(LogLevel level, std::string_view text);
};

}  // namespace engine
