#pragma once

#include "model/Sdk.h"
#include "service/session/IGameEntryPoint.h"

namespace Lumo::Sdk {
struct SupportViewDefinition;
struct Version;
}  // namespace Lumo::Sdk

namespace Velmora::Model {

/// The root of one player's data, and the game's entry point into the service core. `CreatePlayerCommand` fills it.
class VelmoraModel : public Lumo::Sdk::PrimaryModel, public Lumo::Sdk::IClientGameEntryPoint, public IAnalyzable {
public:
    enum class CombatMissionType : int32_t {
        Unknown = -1,
        SoloClueMission,
        CaseFileMission,
        DailyDungeon,
        FTUEBattle,
        HVTMission,
        Debug,
    };

    // A `Shared` model is stored inside the root. A referenced one is stored on its own and may not be loaded yet.
    Shared<PlayerModel> Player;
    Shared<SettingsModel> Settings;
    Shared<CashierModel> Cashier;
    ModelRef<ShopModel> ShopModelDynamic;
    ModelRef<SoftSubscriptionsModel> SoftSubscriptionsModelDynamic;
    ModelRef<GachaModel> Gacha;
    Shared<BlackboardModel> Blackboard;
    /// The battle in progress, if there is one.
    Shared<CombatModel> Combat;
    ModelRef<CharacterInventoryModel> CharacterInventoryDynamic;
    ModelRef<XpItemInventoryModel> XpItemInventoryDynamic;
    ModelRef<MemoryInventoryModel> MemoryInventoryDynamic;
    ModelRef<EvolutionMaterialContainerModel> EvolutionMaterialsDynamic;
    ModelRef<TimedMissionModel> TimedMissionsDynamic;
    ModelRef<CaseContainerModel> CaseContainerDynamic;
    ModelRef<DailyDungeonModel> DailyDungeonDynamic;
    ModelRef<LocationModel> LocationModelDynamic;
    ModelRef<EvidenceModel> EvidenceModelDynamic;
    ModelRef<SoloClueModel> SoloClueModelDynamic;
    /// Stored under this spelling.
    ModelRef<SocialMissionsModel> SocialMissonsModelDynamic;
    ModelRef<FTUEModel> FTUEModelDynamic;
    ModelRef<FTUEBattlesModel> FTUEBattlesModelDynamic;

    CombatMissionType CurrentBattleType{};
    int64_t CurrentBattleRefId = 0;
    OptionalText CurrentBattleScene;
    /// The service has found save-data fixes outstanding.
    bool RunFixes = false;

    ModelList GetModels() const override;
    ModelRefList GetDynamicRefs() const override;

    static std::string GameCode();
    static Lumo::Sdk::Version Version();
    static const std::vector<Lumo::Sdk::SupportViewDefinition>& SupportViewDefinitions();
    const std::vector<Lumo::Sdk::ContentDefinition>& ContentDefinitions() const override;
    Shared<Lumo::Sdk::GameManager> CreateSession(const Lumo::Sdk::CreateSessionContext& context) override;

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<VelmoraModel>& type);
};
ENUM_NAMES(VelmoraModel::CombatMissionType, Unknown, SoloClueMission, CaseFileMission, DailyDungeon, FTUEBattle,
           HVTMission, Debug);

}  // namespace Velmora::Model
