#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class AudioMixer;
}

namespace Velmora {

/// The score of the decision: four layers whose levels follow the drag, and the sound of either outcome.
class VerdictSound final : public Engine::Component {
public:
    /// Levels are in decibels.
    struct Layer {
        static void Describe(TypeBuilder<Layer>& type);

        /// The mixer's name for its level.
        std::string Parameter;
        float Neutral = 0;
        float Convict = 0;
        float Spare = 0;
        // For the layers that come back after the decision.
        float FadeInDuration = 1;
        float FadeInTarget = 0;
    };

    struct Outcome {
        static void Describe(TypeBuilder<Outcome>& type);

        float FadeOutDuration = 1;
        float FadeOutTarget = -80;
        std::string ResolveEventName;
    };

    static void Describe(TypeBuilder<VerdictSound>& type);

    void StartLoops();
    /// For every frame of a drag, with each side's progress. A new leaning eases in.
    void Lean(float convict, float spare);
    void RestartTransition() { _transitionTimer = 0; }
    void PlayOutcome(bool convicted);
    void PlayCaseClosedAudio();
    /// Hands the levels back to the mixer.
    void ClearAudio();

private:
    void OnCreate() override;
    void OnDestroy() override;

    std::array<const Layer*, 4> Layers() const { return {&_heartbeat, &_spareLoop, &_music, &_ambience}; }
    Engine::Routine PlayConvictAudio();
    Engine::Routine PlaySaveAudio();
    Engine::Routine FadeOut(Outcome outcome);
    Engine::Routine FadeIn(float from);
    void StopLoops();

    Layer _heartbeat;
    Layer _spareLoop;
    Layer _music;
    Layer _ambience;
    Outcome _convict;
    Outcome _spare;
    std::string _heartbeatEventName;
    std::string _spareLoopEventName;
    std::string _buildupEventName;
    std::string _caseClosedEventName;
    float _minimumTransitionWhenChoosing = 0.4f;
    /// From the end of the build-up to the conviction's sound, and from there to the return of the music.
    float _resolveDelay = 0;
    float _endFadeInDelay = 1;
    /// The sound of sparing waits for this object, and then for that many seconds.
    Handle<Engine::SceneObject> _spareResolveWaitUntilActive;
    float _waitBeforeResolveAudio = 0;

    Shared<Engine::AudioMixer> _mixer;
    float _transitionTimer = 0;
    bool _onConvictSide = false;
};

}  // namespace Velmora
