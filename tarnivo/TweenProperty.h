// TweenProperty: a step kind that animates one value of its target through a property: a small
// struct that names the kind and says how the value is read from and written to the target. The
// value layer (TweenVector2, TweenColor, TweenBool, ...) says how the value moves.
#pragma once

#include "tarnivo/FieldReader.h"
#include "tarnivo/StepKindInfo.h"

namespace tarnivo {

// A property holds
//   using Object = the target's type;
//   static constexpr StepKindInfo Info;      the kind's class name, menu path and display name
//   static Value Missing();                  what a missing target reads as
//   Value Get(const Object&) const;          static where it needs no field of the step
//   void Set(Object&, Value) const;          likewise
// and, for a kind with fields of its own, those fields and void ReadFields(FieldReader&). The
// step derives from its property, so the property's fields are the step's own.
template <template <class> class Layer, class Property>
class TweenProperty : public Layer<typename Property::Object>, public Property {
    using Base = Layer<typename Property::Object>;

public:
    using Value = typename Base::Value;

    const StepKindInfo& Kind() const override { return Property::Info; }

    Value Current() const override {
        const auto* target = this->Target.Get();
        return target ? Property::Get(*target) : Property::Missing();
    }
    void SetCurrent(Value value) override {
        if (auto* target = this->Target.Get()) {
            Property::Set(*target, value);
        }
    }
    void ResetToInitialState() override {}

    void Read(FieldReader& fields) override {
        Base::Read(fields);
        if constexpr (requires(Property & own) { own.ReadFields(fields); }) {
            Property::ReadFields(fields);
        }
    }
};

}  // namespace tarnivo
