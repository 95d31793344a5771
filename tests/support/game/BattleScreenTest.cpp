/*
 * Sets up a battle in the model, loads the scenes that show it, and plays it through the same
 * selection and event that the battle's interface uses. `Begin` starts the encounter and enters
 * the arena; after that a test alternates `WaitForChoice` with `Choose` until the former returns
 * false. `Differences` compares what the units on screen display with the model, which makes sense
 * once the display has caught up.
 */
#include "support/game/BattleScreenTest.h"

#include "client/media/bundles/AssetBundleManager.h"
#include "engine/scene/Scenes.h"
#include "game/combat/hud/CombatHUD.h"
#include "game/combat/overlay/CombatUnitUIOverlay.h"
#include "model/character/CharacterModel.h"
#include "model/combat/CombatModel.h"
#include "support/model/TestBattle.h"

namespace Testing {

using namespace Velmora;
using Combat::CombatVisualization;
using Engine::LoadMode;
using Kestrix::Sdk::AssetBundleManager::AssetBundleManager;
using Model::StatName;

namespace {

constexpr int32_t c_rarity = 3;

// Takes the name by value, since a coroutine outlives the call that starts it and a reference
// could dangle across the waits.
Engine::Routine LoadBattleScenes(std::string arena) {
    co_await AssetBundleManager::Instance()->DownloadAssetBundlesForAsset(arena);
    // Loading as Single unloads the scenes before it, so the arena must come first and the logic
    // be added to it; the other way round the logic would be gone.
    co_await AssetBundleManager::Instance()->LoadSceneAsync(arena, LoadMode::Single);
    co_await Engine::Scenes::LoadAsync("Combat_Logic", LoadMode::Additive);
}

}  // namespace

// Five against five in a single wave. The seed, the arena and the team's level stay at the
// defaults of `Matchup`.
Matchup BattleScreenTest::FullField() {
    return {.Team = {"0084_Character_TemlowF", "0021_Character_LucanDeverel", "0033_Character_PipSorrel",
                     "0110_Character_Wrenna", "0012_Character_Bollard"},
            .Waves = {{"0051_Character_WharfTough", "0032_Character_Kettle", "0052_Character_Smuggler",
                       "0024_Character_DoctorAmbrel", "0061_Character_SilasCrake"}},
            .EnemyLevel = 9};
}

void BattleScreenTest::Begin(const Matchup& matchup) {
    Change([&](Lumo::Sdk::ModelCommandContext& context) {
        Model::CombatModel& combat = Model::CombatModel::GetOrCreate(Root(), context);
        // Creates one character for each id, in the given order and all of the same level and
        // rarity.
        const auto muster = [&](const List<std::string>& ids, int32_t level) {
            return ids.Select([&](const std::string& id) {
                return Model::CharacterModel::CreateForBattle(context, id, level, c_rarity);
            });
        };
        Model::Encounter encounter{.RandomSeed = matchup.Seed, .PlayerCharacters = muster(matchup.Team, matchup.Level)};
        for (const List<std::string>& wave : matchup.Waves)
            encounter.EnemyWaves.Add({muster(wave, matchup.EnemyLevel)});
        Root().CurrentBattleType = Model::VelmoraModel::CombatMissionType::Debug;
        // `EnterArena` reads the scene's name back from the model, so it has to be set before the
        // command ends.
        Root().CurrentBattleScene = matchup.Arena;
        combat.StartEncounter(std::move(encounter), context, Root().CurrentBattleType);
    });
    EnterArena();
}

// Needs only the model to hold a battle and its scene, so it can also be called without `Begin`.
void BattleScreenTest::EnterArena() {
    // A director that is still there must not begin on the new script.
    if (const auto old = CombatVisualization::Instance()) old->Owner().DestroyNow();
    Popups().CloseAll();
    const Engine::RoutineHandle loading = Game().StartRoutine(LoadBattleScenes(Root().CurrentBattleScene));
    WaitUntil([&] { return !loading.IsRunning(); }, "the arena");
}

void BattleScreenTest::ShowSkillButtonsInAdvance() {
    const MemberInfo* settings = TypeOf<CombatVisualization>().FindMember("_settings");
    ASSERT_NE(settings, nullptr);
    // Reflection hands over the field as a bare pointer, so the cast must name the field's exact
    // type. The director has to exist already, which means after the arena has loaded.
    settings->Modify(&Director(), [](void* settings) {
        static_cast<Combat::BattleSettings*>(settings)->ShowSkillButtonsInAdvance = true;
    });
}

// True when a move is to be chosen, false when the battle is over. The instance is tested before
// `Director()` is used, because there may be none yet.
bool BattleScreenTest::WaitForChoice() {
    WaitUntil([] { return CombatVisualization::Instance() && Director().HasCaughtUp(); }, "the battle to catch up");
    return !IsOver(Battle());
}

// `skillIndex` counts in the attacker's available skills and `targetIndex` in the director's
// actors. The skill is selected a frame before the target, so that the interface can react to it.
void BattleScreenTest::Choose(int32_t skillIndex, int32_t targetIndex) {
    const Shared<Actor> attacker = Director().CurrentAttacker();
    Popups().GetFromCache<UX::Popup::CombatHUD>()->SelectedAttack = attacker->AvailableSkills[skillIndex];
    RunFrameWhileWaiting();
    const auto overlay = Director().Actors()[targetIndex]->UI;
    WaitUntil(
        [&] {
            // Raised again at every check until the move is taken, so a selection that comes too
            // early is not lost for good.
            overlay->OnSelect.Raise(overlay);
            // With the buttons shown ahead, the choice that follows is begun as soon as the move is taken.
            return !Director().CurrentAttacker() || Director().CurrentAttacker()->IsTargetingNextTurn;
        },
        "the move to be taken");
}

// Empty when display and model agree; otherwise one line for each mismatch, with the shown value
// before the real one.
List<std::string> BattleScreenTest::Differences() {
    const List<Shared<Actor>>& actors = Director().Actors();
    // Without equal counts the lookup by `actor->Index` below could miss, so nothing else is
    // compared.
    if (actors.Count() != Battle().Units.Count()) return {"the number of units"};

    List<std::string> differences;
    for (const Shared<Actor>& actor : actors) {
        const Model::Unit& unit = *Battle().Units[actor->Index];
        // The comparison is exact. Flags and counts are passed as numbers too: a fallen unit that
        // still stands is shown 1 for real 0.
        const auto compare = [&](std::string_view what, float shown, float real) {
            if (shown != real) differences.Add(Format("{0} of {1}: {2} for {3}", what, unit.Id, shown, real));
        };
        for (const StatName stat : EnumValues<StatName>()) {
            if (!unit.Stats->Find(stat)) continue;
            compare(EnumName(stat), (*actor->Stats())[stat].FinalValue().ToFloat(),
                    (*unit.Stats)[stat].FinalValue().ToFloat());
        }
        // The model's health goes through the actor's own conversion, so that both sides are
        // shares of a full bar.
        compare("the health bar", actor->UI->NormalizedHealth(), actor->HealthShare(unit.Stats->Health));
        compare("the energy bar", actor->UI->NormalizedEnergy(), actor->EnergyShare(unit.Stats->Energy));
        compare("standing", actor->IsActiveInCombat, unit.IsAlive());
        compare("the statuses", actor->Stats()->ActiveStatusEffectsCount(), unit.Stats->ActiveStatusEffectsCount());
        compare("having the same skills", actor->AvailableSkills == unit.Skills, true);
    }
    return differences;
}

}  // namespace Testing
