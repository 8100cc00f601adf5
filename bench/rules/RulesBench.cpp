// RulesBench: evaluations per second of the bench rules R1, R2 and R3 on a record of 25
// attributes, with the rule laid out once and with the rule read from its JSON text every time;
// `--check RECORDS.json` first compares the engine with the peers' results on varied records.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "bench/AllocationCounter.h"
#include "engine/core/Json.h"
#include "game/targeting/conditions/AttributeRule.h"
#include "game/targeting/conditions/AttributeRuleReader.h"
#include "game/targeting/conditions/AttributeSources.h"

namespace {

// A file that cannot be opened gives an empty string, not an error, so the callers find out when
// they parse it.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The name is the file's stem: "R1" reads R1.json from the rules directory set at build time.
std::string RuleText(std::string_view name) {
    return ReadFile(std::string(RAILBOX_BENCH_RULES_DIR) + "/" + std::string(name) + ".json");
}

// Text that is not JSON throws from the parse; JSON that the reader turns down prints its reason
// and ends the program with 1. Either way no benchmark runs on a half-read rule.
game::AttributeCondition ReadRule(const std::string& text) {
    game::AttributeCondition condition;
    std::string error;
    if (!game::AttributeRuleReader::ReadCondition(engine::Json::parse(text), condition, error)) {
        std::fprintf(stderr, "rules_bench: %s\n", error.c_str());
        std::exit(1);
    }
    return condition;
}

// A record's values as the game's sources would give them: numbers as their text.
game::AttributeSources SourcesOf(const engine::Json& record) {
    game::AttributeSources sources;
    for (const auto& [name, value] : record.items()) {
        // A string is taken without its quotes, which dump would keep: "US" must arrive as US.
        // Other values go through dump, so 1500 becomes 1500 and 60.5 becomes 60.5 as text.
        sources.AddValue(name, value.is_string() ? value.get<std::string>() : value.dump());
    }
    return sources;
}

const engine::Json& BenchRecord() {
    // Parsed on the first call and shared from then on, so callers must not expect a fresh copy.
    // Note that no_ads is the string "True": a JSON true would reach the sources as lower-case
    // true.
    static const engine::Json record = engine::Json::parse(R"({
        "hard_curr": 1500, "soft_curr": 200, "level": 25, "rv_views": 12, "int_views": 10,
        "no_ads": "True", "time_from_install": 90000, "offline_time": 4000, "online_time": 100,
        "total_online_time": 5000, "refferer": "organic", "total_gross": 60.5,
        "last_product_bought": "gem_bundle_1", "install_version": "1.2.0",
        "app_version": "2.1.4", "country": "US", "current_time": 50000.25,
        "api_type": "Android", "payments_amount": 3, "active_offers": "starter_pack",
        "first_payment_time": 3600, "last_payment_time": 120, "iap_popup_placement": "shop",
        "last_iap_popUp_show": 86400, "no_ads_popup_show_count": 2})");
    return record;
}

// Rule, sources and number format are all made before the loop, which leaves the evaluation alone
// to be measured.
void Parsed(benchmark::State& state, std::string_view name) {
    const game::AttributeRule rule(ReadRule(RuleText(name)));
    const game::AttributeSources sources = SourcesOf(BenchRecord());
    const game::NumberFormat format;
    // One evaluation before the count starts keeps anything done only the first time out of the
    // allocation figure.
    benchmark::DoNotOptimize(rule.Check(sources, format));
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rule.Check(sources, format));
    }
    state.counters["allocations_per_evaluation"] =
        static_cast<double>(bench::AllocationCount() - before) /
        static_cast<double>(state.iterations());
    // One item is one evaluation, so the library's items per second reads as evaluations per
    // second.
    state.SetItemsProcessed(state.iterations());
}

// The file is read once, before the loop, so disk time stays out. Each iteration parses the text,
// builds the rule, evaluates it and destroys it.
void ParsedEachTime(benchmark::State& state, std::string_view name) {
    const std::string text = RuleText(name);
    const game::AttributeSources sources = SourcesOf(BenchRecord());
    for (auto _ : state) {
        const game::AttributeRule rule(ReadRule(text));
        benchmark::DoNotOptimize(rule.Check(sources));
    }
    state.SetItemsProcessed(state.iterations());
}

// The second argument only labels the case in the output; the third is the rule name passed to the
// function, so the two must be kept in step.
BENCHMARK_CAPTURE(Parsed, R1, "R1");
BENCHMARK_CAPTURE(Parsed, R2, "R2");
BENCHMARK_CAPTURE(Parsed, R3, "R3");
BENCHMARK_CAPTURE(ParsedEachTime, R1, "R1");
BENCHMARK_CAPTURE(ParsedEachTime, R2, "R2");
BENCHMARK_CAPTURE(ParsedEachTime, R3, "R3");

// Every rule on every record must give what the peers agreed on.
int Check(const std::string& path) {
    // With exceptions turned off, bad or empty text comes back as a discarded value, so a missing
    // file ends in the message below.
    const engine::Json data = engine::Json::parse(ReadFile(path), nullptr, false);
    if (data.is_discarded() || !data.contains("records") || !data.contains("expected")) {
        std::fprintf(stderr, "rules_bench: %s: not a records file\n", path.c_str());
        return 1;
    }
    int mismatches = 0;
    for (const char* name : {"R1", "R2", "R3"}) {
        const game::AttributeRule rule(ReadRule(RuleText(name)));
        // Results are matched by position: expected must hold, for each rule, an array of booleans
        // in the order of the records and at least as long.
        const engine::Json& expected = data["expected"][name];
        for (std::size_t index = 0; index < data["records"].size(); ++index) {
            const bool result = rule.Check(SourcesOf(data["records"][index]));
            if (result != expected[index].get<bool>()) {
                // All mismatches are counted but only the first five, over the three rules
                // together, are printed.
                if (++mismatches <= 5) {
                    std::fprintf(stderr, "rules_bench: %s disagrees with the peers on record %zu\n",
                                 name, index);
                }
            }
        }
    }
    // Records are counted once, mismatches once per rule: a record on which two rules disagree
    // adds 2. The exit code is 0 only with no mismatch, so a script can rely on it.
    std::printf("records checked: %zu, mismatches: %d\n", data["records"].size(), mismatches);
    return mismatches == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Handled before the library sees the arguments, as it would not know this flag. Without a
    // path the test fails, and the flag is then reported as unrecognized with exit code 1.
    if (argc == 3 && std::string_view(argv[1]) == "--check") {
        return Check(argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
