/*
 * Filters each line by one shared level, prints it escaped to stderr through spdlog, then hands
 * the raw text to the sink if one is set. Info, Warning and Error all go through Write, which
 * works on the single LogState that State() holds. The level is atomic and read without a lock;
 * the sink is only touched under its mutex.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>
#include <string>

#include "engine/core/TerminalText.h"

namespace engine {
namespace {

// The analytics uploader logs from its own thread, so the log takes lines from any thread.
struct LogState {
    std::atomic<LogLevel> level = LogLevel::Info;
    // Recursive: a sink may log.
    std::recursive_mutex sinkMutex;
    Log::Sink sink;
    std::shared_ptr<spdlog::logger> logger = [] {
        auto logger = spdlog::stderr_color_mt("railbox");
        logger->set_pattern("%^[%l]%$ %v");
        // Lets every level through, so that LogState::level alone decides what is dropped.
        logger->set_level(spdlog::level::trace);
        return logger;
    }();
};

LogState& State() {
    // Built on first use, once even when threads race; stderr_color_mt throws if its name is
    // registered twice.
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::SetLevel(LogLevel level) {
    State().level = level;
}
LogLevel Log::Level() {
    return State().level;
}

bool Log::ParseLevel(std::string_view text, LogLevel& level) {
    if (text == "info") {
        level = LogLevel::Info;
    } else if (text == "warning") {
        level = LogLevel::Warning;
    } else if (text == "error") {
        level = LogLevel::Error;
    } else if (text == "off") {
        level = LogLevel::Off;
    } else {
        // `level` keeps its old value here.
        return false;
    }
    return true;
}

void Log::SetSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.sinkMutex);
    state.sink = std::move(sink);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // With Warning set, Info (0 < 1) stops here; Off (3) stops all three.
    if (level < state.level) {
        return;
    }
    // Lines carry names and values from files; the terminal gets them escaped, a sink as they are.
    const std::string shown = TerminalText::Escape(text);
    switch (level) {
        case LogLevel::Info:
            // Passed as an argument, so braces in the text are not read as a format.
            state.logger->info("{}", shown);
            break;
        case LogLevel::Warning:
            state.logger->warn("{}", shown);
            break;
        default:
            state.logger->error("{}", shown);
            break;
    }
    std::lock_guard lock(state.sinkMutex);
    if (state.sink) {
        state.sink(level, text);
    }
}

}  // namespace engine
