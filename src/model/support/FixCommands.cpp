/*
 * Finds, reports and runs the save-data fixes that a player still lacks. The blackboard's list of
 * completed ids decides which those are, for the check and the run alike. The check sends its
 * answer as a trusted command, which sets the root's RunFixes; the run then records each
 * outstanding fix as completed and clears that flag.
 */
#include "model/support/FixCommands.h"

#include "core/types/Describe.h"
#include "model/VelmoraModel.h"
#include "model/combat/CombatModel.h"
#include "model/economy/CashierModel.h"
#include "model/player/BlackboardModel.h"
#include "model/player/PlayerModel.h"
#include "model/player/SettingsModel.h"
#include "model/support/SaveDataFixes.h"
#include "service/commands/Services.h"

namespace Velmora::Model {
namespace {

// Creates the completed list if there is none, so callers can use it afterwards without a test;
// even a mere check may therefore change the blackboard. With fixes A, B and C, of which A and C
// are completed, the result is B. It is a list of its own, so ids can be completed while looping
// over it.
List<SaveDataFix> OutstandingFixes(BlackboardModel& blackboard) {
    if (!blackboard.CompletedFixes) blackboard.CompletedFixes.emplace();
    return Fixes().Where([&](const SaveDataFix& fix) { return !blackboard.CompletedFixes->Contains(fix.Id); });
}

}  // namespace

DESCRIBE(CheckFixesCommand) {
    type.Base<ModelCommand>().FIELDS(Velmora);
}

void CheckFixesCommand::Execute(ModelCommandContext& context) {
    CheckFixesResultsCommand result;
    result.Velmora = Velmora;
    // Counts fixes not yet completed, without asking whether they apply. The answer can be true
    // for a player who needs no repair; the run then only marks them.
    result.runFixes = !OutstandingFixes(*Velmora->Blackboard).empty();
    context.SendTrustedCommand(result);
}

DESCRIBE(CheckFixesResultsCommand) {
    type.Base<TrustedCommand>().FIELDS(Velmora, runFixes);
}

void CheckFixesResultsCommand::Execute(ModelCommandContext&) {
    // Overwrites the flag either way, so a negative answer also clears an earlier positive one.
    Velmora->RunFixes = runFixes;
}

DESCRIBE(RunFixesCommand) {
    type.Base<ModelCommand>().FIELDS(
        Velmora, Player, Settings, Cashier, ShopModelDynamic, SoftSubscriptionsModelDynamic, Gacha, Blackboard, Combat,
        CharacterInventoryDynamic, XpItemInventoryDynamic, MemoryInventoryDynamic, EvolutionMaterialsDynamic,
        TimedMissionsDynamic, CaseContainerDynamic, DailyDungeonDynamic, LocationModelDynamic, EvidenceModelDynamic,
        SoloClueModelDynamic, SocialMissonsModelDynamic, FTUEModelDynamic, FTUEBattlesModelDynamic);
}

RunFixesCommand::RunFixesCommand(const Shared<VelmoraModel>& root)
    : Velmora(root),
      Player(root->Player),
      Settings(root->Settings),
      Cashier(root->Cashier),
      ShopModelDynamic(root->ShopModelDynamic),
      SoftSubscriptionsModelDynamic(root->SoftSubscriptionsModelDynamic),
      Blackboard(root->Blackboard),
      CharacterInventoryDynamic(root->CharacterInventoryDynamic),
      XpItemInventoryDynamic(root->XpItemInventoryDynamic),
      MemoryInventoryDynamic(root->MemoryInventoryDynamic),
      EvolutionMaterialsDynamic(root->EvolutionMaterialsDynamic),
      TimedMissionsDynamic(root->TimedMissionsDynamic),
      CaseContainerDynamic(root->CaseContainerDynamic),
      DailyDungeonDynamic(root->DailyDungeonDynamic),
      LocationModelDynamic(root->LocationModelDynamic),
      EvidenceModelDynamic(root->EvidenceModelDynamic),
      SoloClueModelDynamic(root->SoloClueModelDynamic),
      SocialMissonsModelDynamic(root->SocialMissonsModelDynamic),
      FTUEModelDynamic(root->FTUEModelDynamic),
      FTUEBattlesModelDynamic(root->FTUEBattlesModelDynamic) {
    // A battle whose RefId is 0 is treated like no battle, and the reference stays unset. The null
    // test has to come first.
    if (root->Combat && root->Combat->RefId > 0) Combat = root->Combat;
}

// Keep this in step with the fields, their description and the constructor when a fix needs
// another model. Combat is listed even when it is unset.
ModelRefList RunFixesCommand::GetModelRefs() const {
    return {Velmora,
            Player,
            Settings,
            Cashier,
            ShopModelDynamic,
            SoftSubscriptionsModelDynamic,
            Blackboard,
            Combat,
            CharacterInventoryDynamic,
            XpItemInventoryDynamic,
            MemoryInventoryDynamic,
            EvolutionMaterialsDynamic,
            TimedMissionsDynamic,
            CaseContainerDynamic,
            DailyDungeonDynamic,
            LocationModelDynamic,
            EvidenceModelDynamic,
            SoloClueModelDynamic,
            SocialMissonsModelDynamic,
            FTUEModelDynamic,
            FTUEBattlesModelDynamic};
}

void RunFixesCommand::Execute(ModelCommandContext& context) {
    for (const SaveDataFix& fix : OutstandingFixes(*Blackboard)) {
        if (fix.Applies(*Velmora)) {
            context.LumoContext().LoggingService().Info([&] { return "Running fix id: " + fix.Id; });
            fix.Apply(*Velmora, context);
        }
        // Also reached when the fix did not apply, so it is not tested again for this player, even
        // if the state it looks for turns up later. It comes after Apply, so a fix that throws is
        // not marked as completed.
        Blackboard->CompletedFixes->Add(fix.Id);
    }
    Velmora->RunFixes = false;
}

}  // namespace Velmora::Model
