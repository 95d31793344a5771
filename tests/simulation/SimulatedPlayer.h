#pragma once

#include <random>

#include "Invariants.h"
#include "Models.h"

namespace Testing {

/// Plays the game without cheats, by the commands that the screens would send. The seed decides everything.
class SimulatedPlayer {
public:
    enum class Temper {
        /// Does what is useful, and lets autoplay fight.
        Sensible,
        /// Also sends commands at random, legal or not, fights by chance, and quits the game at any moment.
        Wild,
    };

    struct Tally {
        int Won = 0;
        int Fought = 0;
        /// Those of the player's side.
        int Moves = 0;
        /// Of those where one side had more power, as the screens show it before the battle: how many it won.
        int Unequal = 0;
        int WonByStronger = 0;
    };

    SimulatedPlayer(uint32_t seed, Temper temper);

    OfflineGame Game;
    /// By kind of battle, as "case 2" or "patrol Quay".
    OrderedMap<std::string, Tally> Battles;
    /// When things first happened, as "level 5" or "case 2".
    OrderedMap<std::string, int64_t> Milestones;
    /// Whether to fight, as soon as a case opens and with the team of that moment, the last battle of each of its
    /// routes, aside from the story.
    bool TriesLastBattles = false;
    struct LastBattle {
        int32_t Level = 0;
        bool IsWon = false;
        /// The team's, and that of all the enemies' waves.
        int32_t Power = 0;
        int32_t EnemyPower = 0;
    };
    /// By route, as "case 2 route 1", when the case opened.
    OrderedMap<std::string, LastBattle> LastBattles;

    /// Tidies up, then fights one battle or waits for one.
    void PlayRound();
    /// Whether it is won. The level that it asks for is ignored.
    bool EnterDungeon(int32_t difficulty, const List<int64_t>& team);

    int64_t TimePlayed() const { return Game.Now() - _start; }
    Shared<Velmora::Model::VelmoraModel> Root() const { return Game.Root(); }

private:
    using Character = Shared<Velmora::Model::CharacterModel>;
    using Raid = Velmora::Model::HVTMissionSharedModel;

    // SimulatedPlayer.cpp
    void Enlist();
    void Refresh();
    bool WorkOnCase();
    void ChooseRoute();
    bool VisitFoundry();
    bool Patrol();
    void RunErrands();
    void AnswerCallsForSupport();
    bool JoinRaid();
    void FoundGuild();
    void TryLastBattlesOfNewCases();

    // Fighting.cpp. The battle must have begun.
    bool Fight(const std::string& kind, const Shared<Raid>& raid = {});
    LastBattle FightLastBattle(int32_t caseId, int32_t route);
    /// The player's team's and the enemies', as the team's screen shows them.
    std::pair<int32_t, int32_t> Powers() const;
    void TakeTurn(bool mayAutoplay);
    void RestartAndResume();

    // Housekeeping.cpp
    void KeepHouse();
    void CollectRewards();
    void Shop();
    void Train(const Character& character);
    void Equip(const Character& character);
    void DismissDuplicates();
    /// Those who are at hand, the strongest first.
    List<Character> Available() const;
    List<int64_t> Team() const;

    // Mischief.cpp
    void MakeMischief();
    void MeddleWithCollection();
    void MeddleWithMissions();
    void MeddleWithSharedMissions();
    void MeddleWithAccount();

    template <class Command, class... Args>
    bool Try(Args&&... args) {
        return Game.Try(New<Command>(std::forward<Args>(args)...));
    }
    template <class Command, class... Args>
    void Do(Args&&... args) {
        Game.Do(New<Command>(std::forward<Args>(args)...));
    }

    int Roll(int below) { return static_cast<int>(_random() % below); }
    bool OneIn(int chances) { return Roll(chances) == 0; }
    /// Empty for an empty list.
    template <class T>
    T AnyOf(const List<T>& items) {
        return items.empty() ? T{} : items[Roll(items.Count())];
    }
    bool IsWild() const { return _temper == Temper::Wild; }
    bool Has(Velmora::Model::LevelupFeature feature) const;
    int32_t Balance(Velmora::Model::CurrencyType currency) const;
    static Shared<Velmora::Model::Discovery::PlayerDataInfoDiscovery> Profile();

    Temper _temper;
    std::mt19937 _random;
    int64_t _start;
    Invariants _invariants{Game};
    /// Those of the battle fought last.
    std::pair<int32_t, int32_t> _powers;
    /// After a defeat, the rounds to spend on other things before trying that kind of battle again.
    OrderedMap<std::string, int> _shyness;
};

}  // namespace Testing
