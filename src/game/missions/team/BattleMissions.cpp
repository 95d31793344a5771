// The missions that begin with a battle.

#include <random>

#include "core/logging/Console.h"
#include "game/location/street/CharacterNode.h"
#include "game/location/street/LocationController.h"
#include "game/map/SocialMissionsController.h"
#include "game/missions/MissionScreens.h"
#include "game/missions/SoloMissionEnemyInfo.h"
#include "game/missions/team/BattleLaunch.h"
#include "game/missions/team/Briefings.h"
#include "game/missions/team/TeamMission.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/Localization.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/combat/commands/BeginCommands.h"
#include "model/content/Config.h"
#include "model/content/MapTables.h"
#include "model/content/MissionTables.h"
#include "model/content/StoryTables.h"
#include "model/content/TutorialTables.h"
#include "model/economy/CashierModel.h"
#include "model/missions/MissionRules.h"
#include "model/missions/cases/CampaignCommands.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/dungeons/DailyDungeonCommands.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/raids/RaidBattleCommands.h"
#include "model/missions/raids/RaidCommands.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/player/PlayerModel.h"
#include "model/social/Discovery.h"
#include "model/tutorial/FTUEBattlesModel.h"
#include "model/tutorial/FTUEModel.h"
#include "model/world/LocationModel.h"

namespace Velmora {
namespace {

using namespace MissionScreens;
using Engine::Routine;

/// How long a raid's start waits for the service to admit the player.
constexpr int c_answerSeconds = 30;

/// One of the arenas of the street in which the player stands.
std::string LocalArena(uint32_t seed) {
    const std::string location = Root().LocationModelDynamic->CurrentLocationId;
    const auto arenas = Game().Content().Table<Model::MapLocationsList>().Get(location)->GetBattleScenes();
    // The generator gives 32 bits, and dropping one keeps the value within a non-negative int32_t.
    // A value of 17 with 5 arenas picks index 2. The same seed picks the same arena while the list
    // stays the same.
    return arenas[Remainder(int32_t(std::mt19937(seed)() >> 1), arenas.Count())];
}

/// A battle that the player's own command begins, once its scenes are there.
class OwnBattle : public TeamMission {
public:
    /// A team that the player can pay for.
    bool Accepts(const Team&) const override {
        // The team itself plays no part in this test, only the price and what the player holds at
        // this moment.
        const Price price = Cost();
        return Root().Cashier->CanAfford(price.Currency, price.Amount, Now());
    }

    // Checks the command first, then covers the screen, leaves the street, loads the scenes, and
    // executes the command last, when the battle has its scenes to run in.
    Routine Launch(List<int64_t> team) override {
        // Clears the mark of an earlier refused try, which would otherwise still stand after a
        // successful one.
        _hasGivenUp = false;
        // Asked for once and then shared by the command and the loader. Arena may answer
        // differently on a second call, and the battle would then name another scene than the one
        // loaded.
        const std::string arena = Arena();
        const auto begin = Begin(team, arena);
        // Refused after the arena has replaced the street, the battle would leave the player under the loading screen.
        if (Game().Check(*begin)) co_return void(_hasGivenUp = true);
        BattleLaunch::CoverScreen();
        // Has to come before the load, which replaces the street's scene and the characters in it.
        LeaveStreet();
        co_await BattleLaunch::LoadCombatScene(arena);
        Game().Pipeline->ExecuteCommand(begin);
    }

protected:
    virtual std::string Arena() const = 0;
    virtual void LeaveStreet() {}
    // Only builds the command. Launch decides whether it is executed, so an override must not
    // change any model.
    virtual Shared<Model::ModelCommand> Begin(const List<int64_t>& team, const std::string& arena) const = 0;
};

// Ties the mission to the character selected in the street when this object is made. That
// character's owner and id are noted then, and the character may join the battle as an ally.
class SoloBattle final : public OwnBattle {
public:
    explicit SoloBattle(Shared<Model::SoloClueMission> mission) : _mission(std::move(mission)) {
        const auto street = LocationController::Instance();
        _giver = street ? street->WasSelectedNode() : nullptr;
        // Without a street or a selected character, the owner and the ally's id stay empty, and
        // the battle goes on without an ally.
        if (!_giver) return;
        _owner = _giver->PlayerProfile.PlayerDiscovery;
        // Whom the player saw standing there: a record without a usable leader shows a stand-in.
        _allyId = _giver->CharacterId();
    }

    bool WasOfferedInStreet() const override { return true; }
    Price Cost() const override { return {_mission->CostType, _mission->Cost}; }

    void Brief(const Briefings& briefings) const override {
        briefings.ShowBattle(Texts().GetText("LOC_UI_GRINDMISSION_TITLE")).Init(*_mission);
    }

    Optional<Ally> GetAlly() const override {
        // Both are needed: the id says who comes along, and the owner's record gives level and
        // rarity.
        if (!_owner || _allyId.empty()) return {};
        // A record may name level and rarity 0, for which no character has a curve.
        return Ally{_allyId, std::max(1, _owner->LeaderCharacterLevel), std::max(1, _owner->LeaderCharacterRarity)};
    }

private:
    // The mission's own seed makes the arena the same however often the player opens it.
    std::string Arena() const override { return LocalArena(uint32_t(_mission->RandomSeed)); }

    void LeaveStreet() override {
        // A giver can only have come from a street, and Launch calls this while that street is
        // still loaded.
        if (_giver) LocationController::Instance()->CharacterStartsMission();
    }

    Shared<Model::ModelCommand> Begin(const List<int64_t>& team, const std::string& arena) const override {
        // No ally becomes an empty Ally, whose empty id turns into an absent loan below. Its level
        // and rarity have not passed the limits in GetAlly, so they are raised to at least 1 again
        // in the command.
        const Ally ally = GetAlly().value_or(Ally{});
        const OptionalText loan = ally.CharacterId.empty() ? OptionalText() : OptionalText(ally.CharacterId);
        return New<Model::BeginCombatCommand>(Game().VelmoraModel, team, _mission, Root().CharacterInventoryDynamic,
                                              Root().SoloClueModelDynamic, Root().Cashier, arena, loan,
                                              std::max(1, ally.Level), std::max(1, ally.Rarity));
    }

    Shared<Model::SoloClueMission> _mission;
    Handle<CharacterNode> _giver;
    Shared<Model::Discovery::PlayerDataInfoDiscovery> _owner;
    std::string _allyId;
};

// Price and scene both come from the mission's data row, so the arena is fixed and no seed is
// involved.
class DungeonBattle final : public OwnBattle {
public:
    explicit DungeonBattle(Shared<Model::DailyDungeonMission> mission) : _mission(std::move(mission)) {}

    Price Cost() const override { return {_mission->Data->CostType, _mission->Data->Cost}; }

    void Brief(const Briefings& briefings) const override {
        briefings.ShowBattle(Texts().GetText("LOC_UI_EVENTS_DAILY_DUNGEON")).Init(*_mission);
    }

private:
    std::string Arena() const override { return _mission->Data->SceneName; }

    Shared<Model::ModelCommand> Begin(const List<int64_t>& team, const std::string& arena) const override {
        return New<Model::BeginDailyMissionCommand>(Game().VelmoraModel, team, Root().DailyDungeonDynamic,
                                                    _mission->RefId, Root().CharacterInventoryDynamic, Root().Cashier,
                                                    arena);
    }

    Shared<Model::DailyDungeonMission> _mission;
};

// Keeps only the id and looks the waves up again when they are needed, so their presence depends
// on the state of the tutorial at that moment.
class TutorialBattle final : public OwnBattle {
public:
    explicit TutorialBattle(std::string id) : _id(std::move(id)) {}

    Kind GetKind() const override { return Kind::TutorialBattle; }
    bool WasOfferedInStreet() const override { return true; }
    // Overrides the test of the player's purse, so a lack of currency does not hold up the
    // tutorial at this point.
    bool Accepts(const Team&) const override { return true; }

    /// Its battle, while the tutorial plays and content has it.
    Model::FTUEBattlesModel::Rows Waves() const {
        // An empty result covers two cases, a tutorial that is not to be played and an id unknown
        // to content. ForTutorialBattle uses it to decide whether there is a battle at all.
        if (!FTUEManager::Instance()->ShouldPlayFTUE()) return {};
        return Root().FTUEBattlesModelDynamic->GetFTUEBattleDetailsForId(_id);
    }

    void Brief(const Briefings& briefings) const override {
        briefings.ShowBattle(Texts().GetText("LOC_UI_FTUE_MISSION_TITLE")).Init(Waves());
    }

    Routine Launch(List<int64_t> team) override {
        // Whoever else listens to the start button, such as the tutorial, comes first.
        co_await Engine::EndOfFrame();
        // The inherited launch does the work, including its check for a refusal. The team is moved
        // on, as it is not needed here afterwards.
        co_await OwnBattle::Launch(std::move(team));
    }

private:
    // Needs at least one wave, since front() of an empty list is undefined. ForTutorialBattle
    // hands out only battles that had waves when they were made.
    std::string Arena() const override { return Waves().front()->ArenaLocation; }

    Shared<Model::ModelCommand> Begin(const List<int64_t>& team, const std::string& arena) const override {
        return New<Model::BeginFTUECombatCommand>(Game().VelmoraModel, team, _id, Root().CharacterInventoryDynamic,
                                                  Root().FTUEBattlesModelDynamic, Root().Cashier, arena);
    }

    std::string _id;
};

// A battle of the current case. Its waves are fetched once, so briefing, price and arena all speak
// of the same mission.
class StoryBattle final : public OwnBattle {
public:
    // The argument has been moved from by the time the waves are fetched, so they are read through
    // _case. This relies on _case being declared before _waves, as members are initialised in the
    // order of declaration.
    explicit StoryBattle(Shared<Model::CaseProgressionModel> story)
        : _case(std::move(story)), _waves(_case->GetCurrentMission(Game().Content())) {}

    Price Cost() const override {
        // The first wave sets currency and price for the whole battle, with the price adjusted to
        // the difficulty of the case.
        return {_waves.front()->CostType, Model::CaseProgressionModel::GetCost(*_waves.front(), _case->Difficulty)};
    }

    void Brief(const Briefings& briefings) const override {
        briefings.ShowBattle(Texts().GetCaseFileTitle(_case->CaseId)).Init(_waves, _case->Difficulty);
    }

private:
    std::string Arena() const override {
        const std::string own = _waves.front()->BattleScene;
        // Without a scene of its own, the mission takes an arena of the current street, seeded by
        // the clock. Two calls may therefore differ, which is why Launch keeps the first answer.
        return own.empty() ? LocalArena(uint32_t(Now())) : own;
    }

    Shared<Model::ModelCommand> Begin(const List<int64_t>& team, const std::string& arena) const override {
        const auto root = Game().VelmoraModel;
        // The tutorial's command also receives the tutorial model. Both conditions must hold: the
        // tutorial is to be played, and it is not complete yet.
        if (FTUEManager::Instance()->ShouldPlayFTUE() && !FTUEManager::Instance()->IsFTUEComplete()) {
            return New<Model::BeginFTUECampaignMissionCommand>(root, team, root->CaseContainerDynamic,
                                                               root->CharacterInventoryDynamic, root->Cashier, arena,
                                                               root->FTUEModelDynamic);
        }
        return New<Model::BeginCampaignMissionCommand>(root, team, root->CaseContainerDynamic,
                                                       root->CharacterInventoryDynamic, root->Cashier, arena);
    }

    Shared<Model::CaseProgressionModel> _case;
    Model::CaseProgressionModel::Battles _waves;
};

/// Here the raid begins the battle, with its answer to a request.
class RaidBattle final : public TeamMission {
public:
    // Not an OwnBattle, because no local check settles the start: Launch sends a request and waits
    // for a command that admits or refuses the player.
    explicit RaidBattle(Shared<Model::HVTMissionSharedModel> raid) : _raid(std::move(raid)) {}

    Price Cost() const override { return {_raid->CostType, _raid->Cost}; }
    /// The raid's answer pays with the rule of the other battles, so the player must be able to afford it now.
    bool Accepts(const Team&) const override {
        // StartCostRefusal returns something only when the price cannot be paid, hence the
        // negation. At least one attempt must be left as well.
        return _raid->GetRemainingAttempts(OwnId()) > 0 &&
               !Model::StartCostRefusal(*Root().Cashier, _raid->CostType, _raid->Cost, Now());
    }
    void Brief(const Briefings& briefings) const override { briefings.Raid->Show(_raid); }

    /// The service takes the raid's publication or the player's joining before the team that begins it.
    void Enrol() override {
        const Guid id = Game().SocialMissionsController->GetHVTMissionGuid(_raid);
        // The creator publishes a raid that has not started. Another player joins one that has
        // started, and only if not yet among the participants. Otherwise nothing is sent, so
        // calling this again after the raid shows the change has no effect.
        if (_raid->Creator == OwnId()) {
            if (!_raid->IsStarted()) Game().Execute<Model::PublishHVTMissionCommand>(Root().Player, id);
        } else if (_raid->IsStarted() && !_raid->Participants.Contains(OwnId())) {
            Game().Execute<Model::JoinHVTMissionCommand>(id);
        }
    }

    Routine Launch(List<int64_t> team) override {
        const Guid id = Game().SocialMissionsController->GetHVTMissionGuid(_raid);
        const std::string arena = _raid->LocationID;
        BattleLaunch::CoverScreen();

        // The listener is added before the request goes out, so that an answer arriving during
        // Execute is not missed.
        Game().Pipeline->OnCommandExecuted.Add(this, &RaidBattle::OnCommandExecuted);
        Game().Execute<Model::BeginHVTCombatCommand>(Game().VelmoraModel, id, team, Root().CharacterInventoryDynamic,
                                                     Root().Cashier, arena);
        // An answer that never comes, as over a lost connection, counts as a refusal.
        for (int seconds = 0; !_isAdmitted && seconds < c_answerSeconds; ++seconds) {
            // The text counts the seconds waited, from 0 up to 29.
            Game().SetLoadingState(Texts().GetText("LOC_HVT_SYNC{time}", seconds));
            // The answer is looked at once a second, so the battle may start up to about a second
            // after it has come.
            co_await Engine::Seconds(1);
        }
        // Matters for the timeout, when no answer has made the handler remove itself. A late
        // answer then no longer reaches this object.
        Game().Pipeline->OnCommandExecuted.RemoveAll(this);

        // No answer and a refusal end alike. The loading screen is already up, so Abandon has to
        // lead the player back to the map.
        if (!_isAdmitted.value_or(false)) co_return BattleLaunch::Abandon();
        co_await BattleLaunch::LoadCombatScene(arena);
    }

private:
    void OnCommandExecuted(const Shared<Model::ModelCommand>& command) {
        if (command.Is<Model::BeginCombatHVTSuccessfulCommand>()) _isAdmitted = true;
        if (command.Is<Model::HVTStartFailedCommand>()) _isAdmitted = false;
        // Tests whether there is an answer, not what it says, so a refusal ends the listening too.
        // Other commands leave the value absent and the handler in place.
        if (_isAdmitted) Game().Pipeline->OnCommandExecuted.RemoveAll(this);
    }

    Shared<Model::HVTMissionSharedModel> _raid;
    /// Absent until the raid has answered.
    Optional<bool> _isAdmitted;
};

}  // namespace

// To be called while the character is still selected in the street, since the constructor reads
// the selection.
Shared<TeamMission> TeamMission::For(Shared<Model::SoloClueMission> mission) {
    return New<SoloBattle>(std::move(mission));
}

Shared<TeamMission> TeamMission::For(Shared<Model::DailyDungeonMission> mission) {
    return New<DungeonBattle>(std::move(mission));
}

Shared<TeamMission> TeamMission::For(Shared<Model::HVTMissionSharedModel> raid) {
    return New<RaidBattle>(std::move(raid));
}

Shared<TeamMission> TeamMission::ForTutorialBattle(std::string id) {
    auto battle = New<TutorialBattle>(id);
    // The waves are examined before the battle is handed out, because its arena is taken from the
    // first of them. Callers get null for an id without waves and must test for it.
    if (!battle->Waves().empty()) return battle;
    Console::LogError("Cannot find details for FTUEBattle with Id: " + id);
    return {};
}

Shared<TeamMission> TeamMission::ForCurrentCase() {
    const auto story = Root().CaseContainerDynamic->GetCurrentCase();
    // StoryBattle reads its first wave unchecked, so a case without a current mission yields null
    // here instead of a battle.
    if (!story || story->GetCurrentMission(Game().Content()).empty()) return {};
    return New<StoryBattle>(story);
}

// The size for missions that set none of their own, which includes the battles above.
int32_t TeamMission::TeamSize() const {
    return Settings().CampaignTeamSizeMax;
}

// Not quite the rating itself: it goes through the same product as a timed mission's power.
Lumo::Sdk::FixedPoint TeamMission::RatedPower(Model::CharacterModel& character) {
    // A rating of 250 becomes 25000, and one percent of that is 250 again, apart from what
    // rounding one percent to fixed point adds or takes away.
    return character.GetPowerRating(Game().Content()) * 100 * Model::FromPercent(1);
}

}  // namespace Velmora
