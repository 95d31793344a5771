/*
 * Declares the models by name alone, so that headers can hold pointers and references to them
 * without including one another. Code that reaches into a model or needs its size still has to
 * include that model's own header.
 */
#pragma once

namespace Velmora::Model {

class BlackboardModel;
class CaseContainerModel;
class CashierModel;
class CharacterInventoryModel;
class CharacterModel;
class CombatModel;
class CurrencyModel;
class DailyDungeonModel;
class EvidenceModel;
class EvolutionMaterialContainerModel;
class EvolutionMaterialModel;
class FTUEBattlesModel;
class FTUEModel;
class GachaModel;
class LocationModel;
class MemoryInventoryModel;
class MemoryModel;
class PlayerModel;
class RandomModel;
class RewardEntry;
class SettingsModel;
class ShopModel;
class SocialMissionsModel;
class SoftSubscriptionsModel;
class SoloClueModel;
class TimedMissionModel;
class VelmoraModel;
class XpItemInventoryModel;
class XpItemModel;

namespace Discovery {
struct PlayerDataInfoDiscovery;
}

}  // namespace Velmora::Model
