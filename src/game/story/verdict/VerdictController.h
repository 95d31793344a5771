#pragma once

#include "engine/scene/Component.h"
#include "game/story/dialogue/DialoguePopup.h"

namespace Engine {
class Director;
}

namespace Velmora {

class DialogueBubble;
class PlayableActorReplace;
class VerdictResultEvaluation;
class VerdictSound;

/// Runs the scene in which a case's last target, or the tutorial's suspect, is convicted or spared: the hearing, the
/// decision, and what follows from it up to the way back to the street.
class VerdictController final : public Engine::Component {
public:
    /// How the lines whose `Moment` is that name are staged.
    struct DialogMoment {
        static void Describe(TypeBuilder<DialogMoment>& type);

        std::string Name;
        Handle<Engine::Director> Director;
        Handle<DialogueBubble> Bubble;
        // These count only where the timeline changes.
        float DelayBeforeDialogue = 0;
        float WaitAfterDialogue = 0;
        bool WaitForEnd = false;
    };

    static void Describe(TypeBuilder<VerdictController>& type);

    void SelectionDone(bool convicted);

private:
    void OnStart() override;

    // Before the decision
    Engine::Routine Convict();
    /// Casts the accused, and returns the narrative of the hearing, if there is anybody to try.
    Optional<int32_t> CallAccused();
    void ReadOutcomes(int32_t narrativeId);
    Engine::Routine PlayToEnd(Handle<Engine::Director> director);
    /// To its end, and then out of the picture.
    Engine::Routine PlayThrough(Handle<Engine::Director> director);
    Engine::Routine Dialogue(NarrativeRows rows);
    Engine::Routine Speak(NarrativeRows rows, Handle<DialogueBubble> bubble);
    const DialogMoment* MomentOf(const Model::Narrative& row) const;

    // After it
    Engine::Routine Conclude(bool convicted);
    void RecordVerdict(bool convicted) const;
    Engine::Routine ShowRewards();
    Engine::Routine ShowCaseCompletedScreen();

    Handle<Engine::Director> _directorIntroSkycar;
    Handle<Engine::Director> _directorIntro;
    Handle<Engine::Director> _directorDialogueEnd;
    Handle<Engine::Director> _directorDecision;
    Handle<Engine::Director> _directorConvict;
    Handle<Engine::Director> _directorSave;
    List<DialogMoment> _dialogMoments;
    Handle<VerdictResultEvaluation> _verdictResult;
    Handle<VerdictSound> _sound;
    Handle<PlayableActorReplace> _verdictCharacterReplace;

    Handle<Engine::Director> _lastDirector;
    int32_t _narrativeIdConvict = 0;
    int32_t _narrativeIdSpare = 0;
    bool _isFTUEVerdictScene = false;
};

}  // namespace Velmora
