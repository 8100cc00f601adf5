// AttributeChecker: the check of the authored rule over the authored values, timed.
#include "game/targeting/AttributeChecker.h"

#include <chrono>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "game/targeting/NumberText.h"
#include "game/targeting/conditions/AttributeRule.h"
#include "game/targeting/conditions/AttributeSources.h"

namespace game {

// Evaluates one authored rule against authored values and keeps the outcome. The constructor takes
// a starting result, which stands until CheckAttribute replaces it. Each check builds its value
// sources and its rule afresh from the stored members, so repeated checks share nothing but those.
AttributeChecker::AttributeChecker(std::vector<AttributeParameter> parameters,
                                   AttributeCondition dataToCheck, bool result)
    : parameters_(std::move(parameters)), dataToCheck_(std::move(dataToCheck)), result_(result) {}

void AttributeChecker::CheckAttribute() {
    // Taken before the sources are filled, so the logged time covers that as well as the rule.
    const std::chrono::system_clock::time_point start = engine::Platform::UtcNow();
    AttributeSources values;
    for (const AttributeParameter& parameter : parameters_) {
        values.AddValue(parameter.Name, parameter.Value);
    }
    result_ = AttributeRule(dataToCheck_).Check(values);
    // Milliseconds as a double keep fractions: 250 microseconds come out as 0.25, not 0.
    const std::chrono::duration<double, std::milli> spent = engine::Platform::UtcNow() - start;
    engine::Log::Info("End Check with result: " + std::string(result_ ? "True" : "False") +
                      "; Time spend " + NumberText::Of(spent.count()) + "ms");
}

}  // namespace game
