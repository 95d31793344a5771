/*
 * Builds a new player's set of models under the root, and later lets the player choose the
 * character who stands for them. CreatePlayerCommand walks the root's fields in a fixed order,
 * creates what is missing and initialises only what it has just created.
 * SelectPlayerCharacterCommand works on the player, cashier and character inventory that this
 * leaves in the root, so it has to run afterwards. Its Check turns down an unknown character or a
 * second choice, and its Execute grants the character.
 */
#include "model/player/CreatePlayerCommand.h"

#include "core/types/Describe.h"
#include "model/VelmoraModel.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/EvolutionMaterialModel.h"
#include "model/character/XpItemModel.h"
#include "model/character/memories/MemoryModel.h"
#include "model/content/Config.h"
#include "model/content/Killswitch.h"
#include "model/economy/CashierModel.h"
#include "model/economy/GachaModel.h"
#include "model/economy/SoftSubscriptionsModel.h"
#include "model/inventory/Roster.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/missions/timed/TimedMissionModel.h"
#include "model/player/BlackboardModel.h"
#include "model/player/PlayerModel.h"
#include "model/player/SettingsModel.h"
#include "model/shop/ShopModel.h"
#include "model/tutorial/FTUEBattlesModel.h"
#include "model/tutorial/FTUEModel.h"
#include "model/world/EvidenceModel.h"
#include "model/world/LocationModel.h"

namespace Velmora::Model {
namespace {

// Both refusals in Check use this key, so only their message texts tell them apart.
constexpr auto c_notAPlayerCharacter = "LOC_ERROR_NOT_A_PLAYER_CHARACTER";

// The largest int32_t, 2147483647. Adding to it in 32 bits would overflow, so it is fit for
// comparing only.
constexpr int32_t c_unlimited = std::numeric_limits<int32_t>::max();

/// Fills an empty field of the root with a new model, and tells whether it did.
struct Creator {
    // Held by reference, so a Creator must not outlive the model service.
    Lumo::Sdk::IModelManager& Models;

    template <class T>
    bool operator()(Shared<T>& field) const {
        if (field) return false;
        field = Models.Create<T>();
        return true;
    }
    // The same for a field that is a ModelRef, which is filled by CreateRef and not by Create.
    template <class T>
    bool operator()(ModelRef<T>& field) const {
        // The false result matters to the caller: it skips Init, so a model that the player
        // already has keeps its contents.
        if (field) return false;
        field = Models.CreateRef<T>();
        return true;
    }
};

}  // namespace

DESCRIBE(CreatePlayerCommand) {
    type.Base<ModelCommand>().FIELDS(Velmora);
}

void CreatePlayerCommand::Execute(ModelCommandContext& context) {
    VelmoraModel& root = *Velmora;
    const Creator create{context.ModelService};

    // The order decides the reference ids, which the service must arrive at too.
    if (create(root.Player)) root.Player->Init(context);
    if (create(root.Settings)) root.Settings->Init();
    if (create(root.Cashier)) root.Cashier->Init(context);
    if (create(root.Blackboard)) root.Blackboard->Init();
    // A model without an Init call here only needs to exist.
    create(root.ShopModelDynamic);
    create(root.SoftSubscriptionsModelDynamic);
    if (create(root.CharacterInventoryDynamic)) root.CharacterInventoryDynamic->Init(c_unlimited, c_unlimited);
    if (create(root.XpItemInventoryDynamic)) root.XpItemInventoryDynamic->Init(c_unlimited, c_unlimited);
    if (create(root.MemoryInventoryDynamic)) root.MemoryInventoryDynamic->Init(c_unlimited, c_unlimited);
    if (create(root.Gacha)) root.Gacha->Init(context);
    if (create(root.TimedMissionsDynamic)) root.TimedMissionsDynamic->Init(context);
    create(root.CaseContainerDynamic);
    if (create(root.EvolutionMaterialsDynamic)) root.EvolutionMaterialsDynamic->Init();
    // Needs the cashier, as do the solo clues and the tutorial battles below, so the cashier must
    // be created before them.
    if (create(root.DailyDungeonDynamic)) root.DailyDungeonDynamic->Init(context, root.Cashier);
    if (create(root.LocationModelDynamic)) root.LocationModelDynamic->Init(context);
    if (create(root.EvidenceModelDynamic)) root.EvidenceModelDynamic->Init(context);
    if (create(root.SoloClueModelDynamic)) root.SoloClueModelDynamic->Init(context, *root.Cashier);
    create(root.SocialMissonsModelDynamic);

    const bool hasTutorial = !Killswitch::IsFeatureKillswitched(context.ContentManager, Killswitch::GameFeature::FTUE);
    // The create call stands on the left of the && so that it runs even when the tutorial is
    // switched off. With the operands swapped, a switched-off tutorial would leave the field empty
    // and shift the reference ids of models created later.
    if (create(root.FTUEModelDynamic) && hasTutorial) root.FTUEModelDynamic->Init(context);
    if (create(root.FTUEBattlesModelDynamic) && hasTutorial) root.FTUEBattlesModelDynamic->Init(context, *root.Cashier);
}

DESCRIBE(SelectPlayerCharacterCommand) {
    // The service knows this one command without a namespace.
    type.Name("SelectPlayerCharacterCommand");
    type.Base<ModelCommand>().FIELDS(VelmoraModel, PlayerModel, CashierModel, Inventory, CharacterId);
}

// The root must not be null and should already hold its models, as their references are copied
// from it here. The class keyword is needed because the field VelmoraModel hides the type of that
// name.
SelectPlayerCharacterCommand::SelectPlayerCharacterCommand(const Shared<class VelmoraModel>& root,
                                                           std::string characterId)
    : VelmoraModel(root),
      PlayerModel(root->Player),
      CashierModel(root->Cashier),
      Inventory(root->CharacterInventoryDynamic),
      CharacterId(std::move(characterId)) {}

std::optional<Refusal> SelectPlayerCharacterCommand::Check(const CheckContext& context) const {
    // Tested first, so an unknown id is reported as such even when a character has already been
    // chosen.
    if (!GetConfig(context.ContentManager).GetPlayerCharacters().Contains(CharacterId)) {
        return Refuse(c_notAPlayerCharacter, "Character id: '{0}' not allowed as player character", CharacterId);
    }
    // An empty id means that no choice has been made yet.
    if (!PlayerModel->PlayerCharacterId.empty()) {
        return Refuse(c_notAPlayerCharacter, "Player character ID is already set");
    }
    return std::nullopt;
}

void SelectPlayerCharacterCommand::Execute(ModelCommandContext& context) {
    // Has to stay ahead of the grant, because the conditions in Check are about the state before a
    // character is granted.
    RequireAccepted(context);
    GrantPlayerCharacter(context, CharacterId, *PlayerModel, *CashierModel, *Inventory);
}

}  // namespace Velmora::Model
