// RulesFuzzer: feeds arbitrary bytes through the rule and configuration readers and the engine.
// The input is a JSON document (a rule or a placement configuration), optionally followed by a
// NUL byte and a JSON object of attribute values.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/targeting/conditions/AttributeCalculation.h"
#include "game/targeting/conditions/AttributeConditionsContainer.h"
#include "game/targeting/conditions/AttributeRule.h"
#include "game/targeting/conditions/AttributeRuleReader.h"
#include "game/targeting/conditions/GameAttributeValues.h"

namespace {

void AddValues(std::string_view text, game::AttributeSources& sources) {
    sources.AddValue("level", "12");
    sources.AddValue("country", "US");
    sources.AddValue("app_version", "1.4.2");
    sources.AddValue("total_gross", "1,234.5");
    sources.AddValue("refferer", std::nullopt);
    sources.Add("soft_curr", [](std::string&) -> bool { throw std::runtime_error("no currency"); });
    const engine::Json values = engine::Json::parse(text, nullptr, false);
    if (!values.is_object()) {
        return;
    }
    for (const auto& [name, value] : values.items()) {
        if (value.is_string()) {
            sources.AddValue(name, value.get<std::string>());
        } else if (value.is_null()) {
            sources.AddValue(name, std::nullopt);
        }
    }
}

// The reader's short paths must round exactly as the full reader does: a plain decimal text in
// the float range reads as std::from_chars reads it.
void CheckNumber(std::string_view text) {
    float value = 0.0f;
    if (!game::NumberFormat().Parse(text, value) || text.empty() || text.front() == '+' ||
        text.find_first_not_of("0123456789.eE-") != std::string_view::npos || std::isinf(value)) {
        return;
    }
    float expected = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
    if (error == std::errc() && end == text.data() + text.size() && expected != value) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view document = input.substr(0, split);

    game::AttributeSources sources;
    AddValues(split == std::string_view::npos ? std::string_view() : input.substr(split + 1),
              sources);
    game::GameAttributeValues::InstallSources(&sources);

    // As the game reads a rules file: a refused text reads as null, which no reader takes.
    const engine::Json json = engine::JsonText::Parse(document, nullptr).value_or(engine::Json());
    std::string error;
    game::AttributeCondition condition;
    if (game::AttributeRuleReader::ReadCondition(json, condition, error)) {
        const game::AttributeRule rule(condition);
        const bool first = rule.Check(sources, game::NumberFormat());
        // The same rule checked again, and with other separators, must not disturb anything.
        if (rule.Check(sources, game::NumberFormat()) != first) {
            __builtin_trap();
        }
        rule.Check(sources, game::NumberFormat(",", "."));
        game::AttributeCalculation::CheckAttribute(condition);
    }
    game::AttributeConfigList config;
    if (game::AttributeRuleReader::ReadConfigList(json, config, error)) {
        game::AttributeConditionsContainer::Load(config);
        for (const game::AttributePlacement& placement : config.Placements) {
            game::AttributeCalculation::CheckAttributes(placement.Placement.value_or(""));
        }
        game::AttributeCalculation::CheckAttributes("banner_show");
        game::AttributeConditionsContainer::Clear();
    }
    CheckNumber(document);
    float number = 0.0f;
    game::NumberFormat(",", ".").Parse(document, number);

    game::GameAttributeValues::InstallSources(nullptr);
    return 0;
}
