#pragma once

#include "engine/routines/Routine.h"
#include "model/Forward.h"
#include "model/economy/EconomyTypes.h"
#include "service/math/FixedPoint.h"

namespace Velmora {

namespace Model {
class DailyDungeonMission;
class HVTMissionSharedModel;
class SoloClueMission;
class TimedMissionProgress;
class UnderfireMissionSharedModel;
}  // namespace Model

class Briefings;

/// What a team is being picked for. Every kind of mission answers the team screen's questions in its own way. The
/// questions are only asked once the player's models are loaded.
class TeamMission : public Object {
public:
    /// Without the empty slots, the leader first.
    using Team = List<Shared<Model::CharacterModel>>;

    enum class Kind { Battle, TutorialBattle, Timed, Support };

    struct Price {
        Model::CurrencyType Currency = Model::CurrencyType::None;
        int32_t Amount = 0;
    };

    /// Another player's character, who fights along.
    struct Ally {
        std::string CharacterId;
        int32_t Level = 0;
        int32_t Rarity = 0;
    };

    // BattleMissions.cpp
    static Shared<TeamMission> For(Shared<Model::SoloClueMission> mission);
    static Shared<TeamMission> For(Shared<Model::DailyDungeonMission> mission);
    static Shared<TeamMission> For(Shared<Model::HVTMissionSharedModel> raid);
    static Shared<TeamMission> ForTutorialBattle(std::string id);
    /// Empty while there is no target to fight.
    static Shared<TeamMission> ForCurrentCase();
    // AwayMissions.cpp
    static Shared<TeamMission> For(Shared<Model::TimedMissionProgress> mission);
    static Shared<TeamMission> For(Shared<Model::UnderfireMissionSharedModel> mission, int32_t supportIndex);

    virtual Kind GetKind() const { return Kind::Battle; }
    bool IsBattle() const { return GetKind() == Kind::Battle || GetKind() == Kind::TutorialBattle; }
    /// Its giver's popup has closed the street's HUD.
    virtual bool WasOfferedInStreet() const { return false; }

    /// Fills and shows its panel.
    virtual void Brief(const Briefings& briefings) const = 0;
    virtual int32_t TeamSize() const;
    virtual Price Cost() const { return {}; }
    virtual Optional<Ally> GetAlly() const { return {}; }

    virtual bool Suits(const Model::CharacterModel&) const { return true; }
    /// In percent, for the character's card.
    virtual int32_t BonusOf(const Model::CharacterModel&) const { return 0; }
    /// What a character whose stats are built adds to the team's power.
    virtual Lumo::Sdk::FixedPoint PowerOf(Model::CharacterModel& character) const { return RatedPower(character); }
    /// What a character adds to a team that is picked for no mission in particular.
    static Lumo::Sdk::FixedPoint RatedPower(Model::CharacterModel& character);
    /// For a team that is not empty, with the cost.
    virtual bool Accepts(const Team&) const { return true; }

    /// Runs at the start, before the team is stored.
    virtual void Enrol() {}
    /// Ends when the team screen has nothing left to do. A launch that the rules would refuse gives up before it has
    /// changed anything.
    virtual Engine::Routine Launch(List<int64_t> team) = 0;
    /// After a launch that has given up, the screen stays for the player to try again or leave.
    bool HasGivenUp() const { return _hasGivenUp; }

protected:
    bool _hasGivenUp = false;
};

}  // namespace Velmora
