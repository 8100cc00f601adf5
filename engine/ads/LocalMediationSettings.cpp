// LocalMediationSettings: the forgiving reader; a bad setting never stops the game.
#include "engine/ads/LocalMediationSettings.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Logs each fault the reader found since the last call, with what the provider does instead,
// so a tester sees the value really in force.
class SettingWarnings {
public:
    explicit SettingWarnings(std::string context) : context_(std::move(context)) {}

    // The returned callback captures this object's address, so the object must stay where it is
    // and outlive the reader that holds the callback.
    FieldReader::Collector Collector() {
        return [this](FieldFault fault) { faults_.push_back(std::move(fault)); };
    }
    bool Any() const { return !faults_.empty(); }
    void Report(const std::string& instead) {
        for (const FieldFault& fault : faults_) {
            // The leading space belongs to the optional part, so a fault without a field reads
            // "context: text; instead" with no double space. With a field, a bad seed reads:
            // context: field "seed" text; using 1.
            const std::string field =
                fault.Field.empty() ? std::string() : fmt::format(" field \"{}\"", fault.Field);
            Log::Warning(fmt::format("{}:{} {}; {}", context_, field, fault.Text, instead));
        }
        // Emptied so that the next report covers only newer faults; otherwise a bad loadDelay
        // would be logged again with the default of fillRate.
        faults_.clear();
    }
    template <class T>
    void ReportDefault(T fallback) {
        Report(fmt::format("using {}", fallback));
    }

private:
    std::string context_;
    std::vector<FieldFault> faults_;
};

}  // namespace

LocalMediationSettings LocalMediationSettings::Read(const Json& fields,
                                                    const std::string& context) {
    // Declared before the reader so that it is destroyed after it, since the reader's collector
    // writes into it.
    SettingWarnings warnings(context);
    FieldReader reader(fields, warnings.Collector());
    LocalMediationSettings settings;
    // A fault here comes from constructing the reader, before a field was asked for, so one
    // warning covers all the settings and no field is read.
    if (warnings.Any()) {
        warnings.Report("every setting keeps its default");
        return settings;
    }
    settings.LoadDelay = reader.NotNegative("loadDelay", kDefaultLoadDelay);
    // Each read is followed at once by its own report, which pairs the fault with that field's
    // default. Keep the same constant in both lines, or the warning will name a value that is not
    // in force.
    warnings.ReportDefault(kDefaultLoadDelay);
    settings.FillRate = reader.Fraction("fillRate", kDefaultFillRate);
    warnings.ReportDefault(kDefaultFillRate);
    settings.LoadFailureRate = reader.Fraction("loadFailureRate", kDefaultLoadFailureRate);
    warnings.ReportDefault(kDefaultLoadFailureRate);
    settings.ShowFailureRate = reader.Fraction("showFailureRate", kDefaultShowFailureRate);
    warnings.ReportDefault(kDefaultShowFailureRate);
    settings.VideoLength = reader.Positive("videoLength", kDefaultVideoLength);
    warnings.ReportDefault(kDefaultVideoLength);
    settings.Seed = static_cast<std::uint32_t>(reader.Index("seed", kDefaultSeed));
    warnings.ReportDefault(kDefaultSeed);
    // Must follow the last read: a field counts as unknown when nothing has asked for it, so a new
    // setting has to be read above this line.
    reader.WarnUnread();
    warnings.Report("nothing changes");
    return settings;
}

}  // namespace engine
