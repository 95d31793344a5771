// The missions on which a team is sent away.

#include "game/guilds/PlayerInfoController.h"
#include "game/missions/MissionScreens.h"
#include "game/missions/team/Briefings.h"
#include "game/missions/team/TeamMission.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterProgressionModel.h"
#include "model/content/CharacterTables.h"
#include "model/content/MissionTables.h"
#include "model/economy/CashierModel.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/timed/TimedMissionCommands.h"
#include "model/missions/timed/TimedMissionModel.h"
#include "model/missions/underfire/UnderfireCommands.h"
#include "model/missions/underfire/UnderfireMissionSharedModel.h"
#include "model/player/PlayerModel.h"

namespace Velmora {
namespace {

using namespace MissionScreens;
using Engine::Routine;
using Model::CharacterModel;

// The pause between two looks at the mission. With c_joinChecks it makes a wait of up to 30
// seconds.
constexpr float c_joinCheckSeconds = 0.5f;
/// How long a support team waits to be taken on before it is given back.
constexpr int c_joinChecks = 60;

bool HasCharacter(const TeamMission::Team& team, const std::string& id) {
    return team.Any([&](const auto& member) { return member->GetId() == id; });
}

// Asks the rules without executing anything. Check converts to true when there is a refusal.
bool IsRefused(const Lumo::Sdk::ModelCommand& command) {
    return bool(Game().Check(command));
}

// A mission that the player's own models decide at once. Its limits and bonuses come from the
// content row of the mission.
class TimedMission final : public TeamMission {
public:
    explicit TimedMission(Shared<Model::TimedMissionProgress> mission) : _mission(std::move(mission)) {}

    Kind GetKind() const override { return Kind::Timed; }
    int32_t TeamSize() const override { return Row().CharacterAmount; }
    void Brief(const Briefings& briefings) const override { briefings.Timed->Show(_mission); }

    // Both ends are included: a range of 2 to 4 takes rarities 2, 3 and 4.
    bool Suits(const CharacterModel& character) const override {
        const int32_t rarity = character.Progression->Rarity;
        return rarity >= Row().RarityMin && rarity <= Row().RarityMax;
    }

    // The three matches are independent and add up. With a class amount of 10 and an alignment
    // amount of 20, a character who meets all of them brings 10 + 20 + 20 = 50, and one who meets
    // none brings 0.
    int32_t BonusOf(const CharacterModel& character) const override {
        const auto own = Game().Content().Table<Model::CharactersList>().Get(character.GetId());
        int32_t bonus = 0;
        if (own->TypeId == Row().BonusClassId) bonus += Row().ClassBonusAmount;
        if (own->ClassId == Row().BonusAlignmentId) bonus += Row().AlignmentBonusAmount;
        if (character.Id == Row().CharacterBonus) bonus += Row().AlignmentBonusAmount;
        return bonus;
    }

    Lumo::Sdk::FixedPoint PowerOf(CharacterModel& character) const override {
        return Model::TimedMissionModel::GetContribution(Row(), character, Game().Content());
    }

    // Team size is not tested here. Unless the row makes its bonus character a requirement, this
    // accepts any team.
    bool Accepts(const Team& team) const override {
        return !Row().CharacterRequired || HasCharacter(team, Row().CharacterBonus);
    }

    Routine Launch(List<int64_t> team) override {
        // The command is built once, so that the one checked is also the one executed.
        const auto begin = New<Model::BeginTimedMissionCommand>(Root().Player, _mission->RefId, std::move(team),
                                                                Root().TimedMissionsDynamic,
                                                                Root().CharacterInventoryDynamic, Root().Cashier);
        // The screen closes as for a team sent, so a team that the rules refuse stays.
        _hasGivenUp = IsRefused(*begin);
        // The flag is set in both cases, so a try after a refused one starts from a fresh answer.
        if (!_hasGivenUp) Game().Pipeline->ExecuteCommand(begin);
        // Nothing is awaited, but the interface wants a routine, and this statement makes the
        // method one.
        co_return;
    }

private:
    // The reference points into data reached through _mission, which this object keeps for its
    // whole life.
    const Model::TimedMissions& Row() const { return *_mission->MissionData; }

    Shared<Model::TimedMissionProgress> _mission;
};

// One support slot of a mission that others share. The command only asks to join, and the success
// is read later from the shared mission itself.
class SupportMission final : public TeamMission {
public:
    SupportMission(Shared<Model::UnderfireMissionSharedModel> mission, int32_t index)
        : _mission(std::move(mission)), _index(index) {}

    Kind GetKind() const override { return Kind::Support; }
    int32_t TeamSize() const override { return Terms().TeamSize; }
    void Brief(const Briefings& briefings) const override { briefings.Support->Show(*_mission, _index); }

    // Rarity has a lower limit only, while the alignment must match exactly.
    bool Suits(const CharacterModel& character) const override {
        return character.Progression->Rarity >= Terms().MinimumRarityRequirement &&
               character.GetAlignment(Game().Content()) == Terms().AlignmentRequirement;
    }

    // Unlike a timed mission, this one demands a full team. An empty RequiredCharacterId means
    // that no particular character is needed.
    bool Accepts(const Team& team) const override {
        const std::string required = Terms().RequiredCharacterId;
        return team.Count() == TeamSize() && (required.empty() || HasCharacter(team, required));
    }

    // A refusal by the mission brings no reply, so the team is given back once the wait is over.
    Routine Launch(List<int64_t> team) override {
        const auto join = Join(std::move(team));
        // A refusal by the local rules is known at once and spares the wait. Past this point the
        // flag is false, and only the timeout sets it again.
        _hasGivenUp = IsRefused(*join);
        if (_hasGivenUp) co_return;
        Game().Pipeline->ExecuteCommand(join);
        // The first look comes before any pause. IsJoined is tested ahead of the count, so a
        // joining that shows up during the last pause still succeeds.
        for (int check = 0; !_mission->IsJoined(OwnId()); ++check) {
            // Reached after 60 pauses of half a second. The cast to void lets one statement both
            // set the flag and end the routine.
            if (check == c_joinChecks) co_return void(_hasGivenUp = true);
            co_await Engine::Seconds(c_joinCheckSeconds);
        }
    }

private:
    Shared<Model::JoinUnderfireMissionCommand> Join(List<int64_t> team) const {
        // The participants' records count the support missions from 1, as 0 is the owner's team.
        return New<Model::JoinUnderfireMissionCommand>(
            Root().Player, Root().CharacterInventoryDynamic, Root().SocialMissonsModelDynamic, _mission->ModelId,
            std::move(team), _index + 1, Game().PlayerInfoController->GetOwnDiscoveryInfo());
    }

    // SupportMissions is indexed from 0, so _index is used as it is here, without the shift that
    // Join applies.
    const Model::UnderfireMissionSharedModel::SupportMission& Terms() const {
        return _mission->SupportMissions[_index];
    }

    // The shared model is watched while Launch is suspended, so it has to be the live object and
    // not a copy.
    Shared<Model::UnderfireMissionSharedModel> _mission;
    int32_t _index;
};

}  // namespace

Shared<TeamMission> TeamMission::For(Shared<Model::TimedMissionProgress> mission) {
    return New<TimedMission>(std::move(mission));
}

Shared<TeamMission> TeamMission::For(Shared<Model::UnderfireMissionSharedModel> mission, int32_t supportIndex) {
    return New<SupportMission>(std::move(mission), supportIndex);
}

}  // namespace Velmora
