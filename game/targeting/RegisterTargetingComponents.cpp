// RegisterTargetingComponents: the rule checker's factory, its field checks and its button.
#include "game/targeting/RegisterTargetingComponents.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/TemplateReferences.h"
#include "engine/ui/Button.h"
#include "game/targeting/AttributeChecker.h"
#include "game/targeting/conditions/AttributeRuleReader.h"

namespace game {
namespace {

using engine::FieldReader;
using engine::Json;
using engine::SceneObject;
using engine::TemplateBuilder;

// Entries keep their order in the template, and a name given twice stays in the list twice. Values
// are read as text even when they stand for numbers.
std::vector<AttributeParameter> ReadParameters(FieldReader& fields) {
    std::vector<AttributeParameter> parameters;
    for (FieldReader& entry : fields.Entries("parameters")) {
        entry.Require({"Name", "Value"});
        parameters.push_back({entry.Text("Name"), entry.Text("Value")});
        entry.Finish();
    }
    return parameters;
}

// The code relies on Fail not returning: after the first check `rule` is dereferenced, and after
// the second `condition` is handed on as complete.
AttributeCondition ReadDataToCheck(FieldReader& fields) {
    AttributeCondition condition;
    const Json* rule = fields.Find("dataToCheck");
    if (!rule) {
        fields.Fail("dataToCheck", "is missing: the rule to check");
    }
    std::string error;
    if (!AttributeRuleReader::ReadCondition(*rule, condition, error)) {
        fields.Fail("dataToCheck", "is not a rule record: " + error);
    }
    return condition;
}

// The parameters, the rule and the initial result are all read before the component is added, so a
// failure in them leaves the object without a checker.
void AddAttributeChecker(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    std::vector<AttributeParameter> parameters = ReadParameters(fields);
    AttributeCondition dataToCheck = ReadDataToCheck(fields);
    const bool result = fields.Flag("result", false);
    object.AddComponent<AttributeChecker>(std::move(parameters), std::move(dataToCheck), result);
    if (fields.Has("checkButton")) {
        // The button may live elsewhere in the tree, so it reaches the checker only while the
        // checker's object still exists.
        engine::TemplateReferences::BindComponent<engine::Button>(
            object, fields, "checkButton", builder, "Button",
            [owner = object.Handle()](engine::Button& button) {
                // The handle is copied into the subscription, which outlives the binding callback
                // around it.
                button.OnClick.Subscribe([owner] {
                    if (SceneObject* checkerObject = owner.Get()) {
                        // The component is used without a null test, which rests on the checker
                        // having been added to this same object above and staying there.
                        checkerObject->GetComponent<AttributeChecker>()->CheckAttribute();
                    }
                });
            });
    }
    // Called after the optional button field has been read, just as each parameter entry is
    // finished after its last field.
    fields.Finish();
}

}  // namespace

// The name given here is the one templates must use; the function beside it builds the component
// from the template's JSON.
void RegisterTargetingComponents(engine::ComponentRegistry& registry) {
    registry.Register("AttributeChecker", AddAttributeChecker);
}

}  // namespace game
