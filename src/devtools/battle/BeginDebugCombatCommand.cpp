/*
 * Turns plain descriptions of fighters into fresh character models and starts a debug encounter
 * with them. The team and each wave go through the same conversion, and the root model is told the
 * battle's type and scene before the combat model starts.
 */
#include "devtools/battle/BeginDebugCombatCommand.h"

#include "core/types/Describe.h"
#include "model/character/CharacterModel.h"
#include "model/character/memories/CharacterMemoryContainerModel.h"
#include "model/combat/CombatModel.h"

namespace Velmora {

using Lumo::Sdk::ModelCommandContext;

namespace {

// Builds new models on each call, in the order of the list, so an id that appears twice gives two
// separate characters. Levels and rarities are passed on as given, with no clamping here.
List<Shared<Model::CharacterModel>> Muster(const List<DebugFighter>& fighters, ModelCommandContext& context) {
    return fighters.Select([&](const DebugFighter& fighter) {
        const auto character =
            Model::CharacterModel::CreateForBattle(context, fighter.Id, fighter.Level, fighter.Rarity);
        for (const DebugMemory& wanted : fighter.Memories) {
            const auto memory = context.ModelService.Create<Model::MemoryModel>();
            memory->Init(wanted.Id, wanted.Level, wanted.Rarity, context);
            memory->Slot = wanted.Slot;
            character->ChooseMemory(memory);
        }
        return character;
    });
}

}  // namespace

DESCRIBE(DebugMemory) {
    // Name and Rarities are left out, as Execute reads neither.
    type.FIELDS(Id, Rarity, Level, Slot);
}

DESCRIBE(DebugFighter) {
    type.FIELDS(Id, Rarity, Level, Memories);
}

DESCRIBE(BeginDebugCombatCommand) {
    type.Name("Velmora.Model.BeginDebugCombatCommand")
        .Base<ModelCommand>()
        .FIELDS(Root, Scene, Team, Waves, HealthMultiplier, FullEnergy);
}

void BeginDebugCombatCommand::Execute(ModelCommandContext& context) {
    Model::Encounter encounter;
    // The seed comes from the command's context, so the same context time gives the same seed.
    encounter.RandomSeed = context.Time;
    encounter.HealthMultiplier = HealthMultiplier;
    encounter.FullEnergy = FullEnergy;
    encounter.PlayerCharacters = Muster(Team, context);
    for (const List<DebugFighter>& wave : Waves) encounter.EnemyWaves.Add({Muster(wave, context)});

    // Must precede StartEncounter, which is passed this value.
    Root->CurrentBattleType = Model::VelmoraModel::CombatMissionType::Debug;
    Root->CurrentBattleScene = Scene;
    Model::CombatModel::GetOrCreate(*Root.Ref(), context)
        .StartEncounter(std::move(encounter), context, Root->CurrentBattleType);
}

}  // namespace Velmora
