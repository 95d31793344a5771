#pragma once

#include "core/Core.h"

namespace Engine {
class SceneObject;
}

namespace Kestrix::Sdk::Audio {

struct AudioSourceAndComponent;

enum class ParameterType : int32_t { Volume, Pitch, Pan };
ENUM_NAMES(ParameterType, Volume, Pitch, Pan);

/// A named change to one live value of a playing event.
struct RuntimeParameter {
    static void Describe(TypeBuilder<RuntimeParameter>& type);

    std::string DefinitionID;
    /// The factor by which the value's target changes.
    float Value = 0;
    /// At 1 the value arrives in about one step; below that it slows down steeply.
    float Seek = 1;
    ParameterType Type = ParameterType::Volume;
};

struct AudioComponentReference {
    static void Describe(TypeBuilder<AudioComponentReference>& type);

    int32_t GuidHash = 0;
    float Delay = 0;
};

/// A named set of components: as authored, or one playing instance.
class AudioEvent final : public Object {
public:
    /// A factor on every component of an instance, which moves towards its target. 1 is neutral, also for the pan.
    struct LiveValue {
        float Lowest;
        float Highest;
        float Current = 1;
        float Target = 1;
        /// Per second.
        float Seek = 1;

        void Apply(const RuntimeParameter& parameter, bool reverse);
        void Step();
    };

    static void Describe(TypeBuilder<AudioEvent>& type);

    std::string DefinitionID;
    List<AudioComponentReference> Components;

    /// The component manager owns them, and they own the event.
    List<Handle<AudioSourceAndComponent>> PlayingComponents;
    Event<AudioEvent&> OnEventStopped;
    /// What the sound follows, if anything.
    Handle<Engine::SceneObject> Target;
    LiveValue Volume{0, 1};
    LiveValue Pitch{-3, 3};
    LiveValue Pan{-1, 2};
    /// Each steps its value once a pass until the value reaches its target; one applied twice steps it twice.
    List<Shared<RuntimeParameter>> ActiveParameters;
    /// No loop is triggered again once it is set.
    bool Stopping = false;

    Shared<AudioEvent> NewInstance() const;
    /// Null for a number that names no type.
    LiveValue* ValueOf(ParameterType type);

    void SetComponentStarted(AudioSourceAndComponent& record);
    /// Null stands for a component that did not start. Raises `OnEventStopped` when nothing is left playing.
    void SetComponentStopped(AudioSourceAndComponent* record);
};

}  // namespace Kestrix::Sdk::Audio
