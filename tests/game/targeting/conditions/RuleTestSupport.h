// RuleTestSupport: reading rules from JSON text and capturing the log's warnings in tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/targeting/conditions/AttributeCondition.h"
#include "game/targeting/conditions/AttributeRuleReader.h"

namespace game::test {

inline AttributeCondition ReadRule(const std::string& text) {
    AttributeCondition condition;
    std::string error;
    EXPECT_TRUE(AttributeRuleReader::ReadCondition(engine::Json::parse(text), condition, error))
        << error;
    return condition;
}

// Collects warnings while alive and keeps them off the console.
class WarningCapture {
public:
    WarningCapture() {
        engine::Log::SetLevel(engine::LogLevel::Warning);
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning) {
                warnings_.emplace_back(text);
            }
        });
    }
    ~WarningCapture() { engine::Log::SetSink(nullptr); }
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;

    const std::vector<std::string>& Warnings() const { return warnings_; }
    void Clear() { warnings_.clear(); }

private:
    std::vector<std::string> warnings_;
};

}  // namespace game::test
