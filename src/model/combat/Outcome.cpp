/*
 * Ends a battle by victory, defeat or forfeit. All three go through `CompleteCombat`, which fires
 * the last skills, tells the attached mission and, after a victory outside the tutorial, shares
 * out experience. Only then is the outcome recorded, so in the script it follows the steps of
 * those last skills.
 */
#include "model/character/CharacterInventoryModel.h"
#include "model/combat/CombatModel.h"
#include "model/missions/cases/CaseProgressionModel.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/solo/SoloClueMission.h"
#include "model/missions/solo/SoloClueModel.h"

namespace Velmora::Model {
namespace {

bool IsOwn(const Shared<CharacterModel>& character) {
    return !character->IsLoaned;
}

/// A battle that was loaded from storage holds copies of the player's characters, on which experience would be lost.
void RejoinRoster(Encounter& encounter, ModelCommandContext& context) {
    const Shared<VelmoraModel> root = CombatModel::RootOf(context);
    const Shared<CharacterInventoryModel> roster = root ? root->CharacterInventoryDynamic.Ref() : nullptr;
    // Without a root or a roster the encounter keeps the characters it has.
    if (!roster) return;
    for (Shared<CharacterModel>& character : encounter.PlayerCharacters) {
        // Assigns through the reference, so the encounter itself now holds the roster's object. A
        // character that the roster lacks stays as it is.
        if (const auto original = roster->GetItemByModelRefIfExists(character->RefId)) character = original;
    }
}

}  // namespace

void CombatModel::ActionVictory(ModelCommandContext& context, CashierModel& cashier) {
    CompleteCombat(true, context, cashier);
    Record({.Type = ActionType::Victory});
    PreMoment = false;
}

void CombatModel::ActionDefeat(ModelCommandContext& context, CashierModel& cashier) {
    CompleteCombat(false, context, cashier);
    Record({.Type = ActionType::Defeat});
}

void CombatModel::ActionForfeit(ModelCommandContext& context, CashierModel& cashier) {
    CompleteCombat(false, context, cashier);
    Record({.Type = ActionType::Forfeit});
    // Lets `DequeueAction` skip the steps still unread and go straight to the forfeit, which is in
    // the script by now.
    _isActionForfeitInQueue = true;
}

void CombatModel::CompleteCombat(bool victory, ModelCommandContext& context, CashierModel& cashier) {
    Victory = victory;
    ApplySkills(SkillTriggerType::OnEndCombat);
    const int32_t bonus = ReportToMission(victory, context, cashier);
    // The tutorial gives the experience of its battles when it marks them complete.
    if (victory && !FTUEBattlesModel) ApplyBattleXp(context, bonus);
}

/// Returns the mission's experience bonus.
int32_t CombatModel::ReportToMission(bool victory, ModelCommandContext& context, CashierModel& cashier) {
    // A mission hears of a defeat too. The bonus is assigned, not summed: were several references
    // set, each would be told and the last one's bonus would count. `SoloClueMission` must be set
    // whenever `SoloClueModel` is, as it is dereferenced unchecked.
    int32_t bonus = 0;
    if (CaseProgression) bonus = CaseProgression->CompleteCombat(victory, context, cashier);
    if (DailyDungeonModel) bonus = DailyDungeonModel->CompleteCombat(victory, MissionRefId, context, cashier);
    if (SoloClueModel) bonus = SoloClueModel->CompleteCombat(victory, *SoloClueMission, context, cashier);
    return bonus;
}

void CombatModel::ApplyBattleXp(ModelCommandContext& context, int32_t missionBonus) {
    const int32_t share = GetXpPerCharacter(context.ContentManager, missionBonus);
    // Must come before the loop, so that `AddXp` reaches the roster's characters.
    RejoinRoster(*CurrentEncounter, context);
    for (const Shared<CharacterModel>& character : CurrentEncounter->PlayerCharacters.Where(IsOwn)) {
        character->Progression->AddXp(share, context.ContentManager);
    }
}

// Loaned characters neither receive a share nor reduce the others'. With 100 from the enemies, a
// bonus of 25 and four characters of whom one is loaned, 125 / 3 = 41.67 is rounded to 42 for each
// of the three.
int32_t CombatModel::GetXpPerCharacter(const IContentManager& content, int32_t missionBonus) const {
    const int32_t sharers = CurrentEncounter->PlayerCharacters.Count(IsOwn);
    // Avoids a division by zero when the whole team is on loan.
    if (sharers == 0) return 0;
    const FixedPoint total = CurrentEncounter->CalculateBattleXP(content) + missionBonus;
    return FixedPoint::Round(total / sharers).ToInt32();
}

}  // namespace Velmora::Model
