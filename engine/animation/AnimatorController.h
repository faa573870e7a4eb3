#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Resource.h"
#include "engine/math/Vector3.h"

namespace engine {

// The states, parameters and transitions an Animator plays, as data: a configuration asset
// loaded by path ("Animators/LootBox" reads Animators/LootBox.json) or filled in code.
class AnimatorController : public Resource {
public:
    // A named callback called when a state's time passes `Time` (seconds into the state).
    struct AnimationEvent {
        float Time = 0.0f;
        std::string Function;
        std::string StringParameter;
        float FloatParameter = 0.0f;
        int IntParameter = 0;
        void Serialize(Fields& fields) {
            fields.Field("Time", Time);
            fields.Field("Function", Function);
            fields.Field("StringParameter", StringParameter);
            fields.Field("FloatParameter", FloatParameter);
            fields.Field("IntParameter", IntParameter);
        }
    };
    struct State {
        std::string Name;
        float Length = 1.0f;  // seconds of one pass
        bool Loop = false;
        float Speed = 1.0f;
        std::vector<AnimationEvent> Events;
        // The motion the state gives its object, in its local axes: units and degrees a second.
        Vector3 RootMotionVelocity;
        Vector3 RootMotionAngularVelocity;
        void Serialize(Fields& fields) {
            fields.Field("Name", Name);
            fields.Field("Length", Length);
            fields.Field("Loop", Loop);
            fields.Field("Speed", Speed);
            fields.Field("Events", Events);
            fields.Field("RootMotionVelocity", RootMotionVelocity);
            fields.Field("RootMotionAngularVelocity", RootMotionAngularVelocity);
        }
    };
    struct Parameter {
        std::string Name;
        std::string Type = "Bool";  // "Bool" or "Trigger"
        bool Default = false;
        void Serialize(Fields& fields) {
            fields.Field("Name", Name);
            fields.Field("Type", Type);
            fields.Field("Default", Default);
        }
    };
    struct Condition {
        std::string Parameter;
        std::string Mode = "If";  // "If": bool on or trigger set; "IfNot": bool off
        void Serialize(Fields& fields) {
            fields.Field("Parameter", Parameter);
            fields.Field("Mode", Mode);
        }
    };
    struct Transition {
        std::string From;  // a state name, or "Any"
        std::string To;
        bool HasExitTime = false;
        float ExitTime = 1.0f;  // passes of From played, 0.5 = half of the first
        std::vector<Condition> Conditions;
        void Serialize(Fields& fields) {
            fields.Field("From", From);
            fields.Field("To", To);
            fields.Field("HasExitTime", HasExitTime);
            fields.Field("ExitTime", ExitTime);
            fields.Field("Conditions", Conditions);
        }
    };

    // Empty: the first state.
    std::string DefaultState;
    std::vector<Parameter> Parameters;
    std::vector<State> States;
    std::vector<Transition> Transitions;

    void Serialize(Fields& fields) override {
        fields.Field("DefaultState", DefaultState);
        fields.Field("Parameters", Parameters);
        fields.Field("States", States);
        fields.Field("Transitions", Transitions);
    }
};

}  // namespace engine
