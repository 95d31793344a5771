#pragma once

#include "game/story/evidence/SpecialEvidenceItem.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "support/game/BattleScreenTest.h"

namespace Testing {

/// The real game, for a player past the tutorial who works on a case.
class StoryTest : public BattleScreenTest {
protected:
    static Velmora::Model::CaseContainerModel& Cases() { return *Root().CaseContainerDynamic; }
    static Velmora::Model::CaseProgressionModel& Case() { return *Cases().GetCurrentCase(); }

    /// At its first target, without intel.
    void StartCase(int32_t caseId);
    void GatherIntel();
    /// Behind the screens' back. Only the last win is left for them to show.
    void WinMissions(int count);
    /// Begins the battle against the current target, with a team that wins it on autoplay.
    void EngageTarget();

    /// A notice kept open, as that of a failure, which refuses every other screen.
    static void ShowNoticeKeptOpen();
    void DismissNotice();

    /// Taps through the dialogue that is open, or about to, until it closes or offers a choice.
    void ReadDialogue();

    /// From the start of the case, with two strong recruits, by pointer until the next case has begun or 1500 steps
    /// have been taken. Only the intel is handed to the player.
    void PlayCase(int32_t caseId);

    /// A tap or a drag on what the screen offers or, on the street, intel handed over and the case's button pressed.
    void DoWhatTheScreenAsks();

    /// The evidence that is to be seen in the arena.
    static List<Handle<Velmora::SpecialEvidenceItem>> Exhibits();
    void Collect(const Velmora::SpecialEvidenceItem& item);

private:
    void PickTeam();

    bool _hasTeam = false;
};

}  // namespace Testing
