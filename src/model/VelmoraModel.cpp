/*
 * Lists the root's fields for the core three times over: all of them for the type description, the
 * embedded models, and the references to models stored on their own. A new model member therefore
 * needs an entry in the description and in the one of the two lists that fits its kind.
 */
#include "model/VelmoraModel.h"

#include "core/types/Describe.h"
#include "model/combat/CombatModel.h"
#include "model/economy/CashierModel.h"
#include "model/player/BlackboardModel.h"
#include "model/player/PlayerModel.h"
#include "model/player/SettingsModel.h"

namespace Velmora::Model {

DESCRIBE(VelmoraModel) {
    type.Base<PrimaryModel>().FIELDS(
        Player, Settings, Cashier, ShopModelDynamic, SoftSubscriptionsModelDynamic, Gacha, Blackboard, Combat,
        CharacterInventoryDynamic, XpItemInventoryDynamic, MemoryInventoryDynamic, EvolutionMaterialsDynamic,
        TimedMissionsDynamic, CaseContainerDynamic, DailyDungeonDynamic, LocationModelDynamic, EvidenceModelDynamic,
        SoloClueModelDynamic, SocialMissonsModelDynamic, FTUEModelDynamic, FTUEBattlesModelDynamic, CurrentBattleType,
        CurrentBattleRefId, CurrentBattleScene, RunFixes);
}

// These are the root's `Shared` members. Combat is null while no battle runs, so the list can hold
// a null.
ModelList VelmoraModel::GetModels() const {
    return {Player, Settings, Cashier, Combat, Blackboard};
}

// Covers each `ModelRef` member of the root and hands out the references themselves; nothing is
// loaded or dereferenced here.
ModelRefList VelmoraModel::GetDynamicRefs() const {
    return {
        CharacterInventoryDynamic,     XpItemInventoryDynamic, MemoryInventoryDynamic,    Gacha,
        TimedMissionsDynamic,          CaseContainerDynamic,   EvolutionMaterialsDynamic, DailyDungeonDynamic,
        LocationModelDynamic,          EvidenceModelDynamic,   SoloClueModelDynamic,      ShopModelDynamic,
        SoftSubscriptionsModelDynamic, FTUEModelDynamic,       FTUEBattlesModelDynamic,   SocialMissonsModelDynamic};
}

}  // namespace Velmora::Model
