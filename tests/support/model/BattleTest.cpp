/*
 * Drives battles through model commands and checks the results against a replay. `Begin` sets a
 * battle up and `Ready` starts it, after which moves are taken from those that the log offers.
 * Commands sent with `Run` end in `CheckBattle`, which may hand over to `CheckReplay`; `Restart`
 * uses `Execute` instead, so its replay commands are not checked one by one.
 */
#include "support/model/BattleTest.h"

#include "core/text/Strings.h"
#include "core/types/Json.h"
#include "model/character/CharacterModel.h"
#include "model/combat/commands/CombatReadyCommand.h"
#include "support/model/BattleChecks.h"

using namespace Velmora::Model;

namespace Testing {

void BattleTest::Begin(const List<std::string>& team, const List<List<std::string>>& waves) {
    const List<int64_t> refIds = team.Select([this](const std::string& id) { return GiveCharacter(id)->RefId; });
    Run<BeginTestBattleCommand>(Root(), refIds, waves);
}

void BattleTest::Ready(const RaidTargets& raidTargets) {
    Run<CombatReadyCommand>(Root(), Root()->SoloClueModelDynamic, Root()->CaseContainerDynamic,
                            Root()->DailyDungeonDynamic, raidTargets);
}

void BattleTest::UseSkill(int32_t target, int32_t skill) {
    Run<UseSkillCommand>(Root(), target, skill, "Tester");
}

ActionType BattleTest::FightToTheEnd() {
    // The limit of 500 moves stops a battle that does not end; the step returned is then not an
    // outcome.
    for (int turn = 0; turn < 500 && !IsOver(Combat()); ++turn) {
        const Move move = OfferedMoves().front();
        UseSkill(move.TargetIndex, move.SkillIndex);
    }
    return LastStep().Type;
}

void BattleTest::Restart(const RaidTargets& raidTargets) {
    SaveAndReload();
    Service.Load(Save());
    Resume(Root(), raidTargets, [this](const Shared<ModelCommand>& command) { Execute(command); });
}

List<TurnAction> BattleTest::StepsOf(ActionType type) {
    return Combat().TurnActions.Where([type](const TurnAction& step) { return step.Type == type; });
}

List<Move> BattleTest::OfferedMoves() {
    return Testing::OfferedMoves(Combat());
}

void BattleTest::CheckBattle() {
    // Commands may also run with no battle, or before its units exist.
    if (!Root()->Combat || Combat().Units.empty()) return;
    CheckInvariants(Combat());
    const bool isRaid = Combat().CurrentBattleType == VelmoraModel::CombatMissionType::HVTMission;
    if (CheckReplays && !isRaid && !IsOver(Combat())) CheckReplay();
}

void BattleTest::CheckReplay() {
    // A session of its own, loaded from a save, so the replay leaves the live battle untouched.
    ModelHostOf<VelmoraModel> session(PublicId);
    session.Content = Content;
    session.Load(Save());
    Resume(session.Root(), {}, [&](const Shared<ModelCommand>& command) { session.Execute(command); });

    const std::string live = StateOf(Combat());
    const std::string resumed = StateOf(*session.Root()->Combat);
    if (live == resumed) return;
    ADD_FAILURE() << "live != resumed after step " << Combat().TurnActions.Count() - 1 << ":\n"
                  << Strings::Join(Json::Differences(live, resumed), "\n");
}

}  // namespace Testing
