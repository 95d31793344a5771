#pragma once

#include "OfflineGame.h"

namespace Testing {

/// Watches a game, and fails the test when something that must hold after every command does not.
class Invariants {
public:
    explicit Invariants(OfflineGame& game) : _game(game) {
        game.Settled.Add([this] { Check(); });
    }

private:
    void Check();
    void CheckLedger();
    void CheckCollection() const;
    void CheckCases();
    void CheckStreets() const;
    void CheckErrands() const;
    void CheckRaids() const;
    void CheckBattle();
    void CheckBattleHistory(const Velmora::Model::CombatModel& combat);

    OfflineGame& _game;
    /// When each entry that waits to be collected was given.
    OrderedMap<int64_t, int64_t> _given;
    OrderedMap<int32_t, int32_t> _difficulties;
    int64_t _battleId = 0;
    int _battleSteps = 0;
    /// The player's units, then each spawn's snapshot, as they were when the battle was first seen.
    std::string _playerUnits;
    List<std::string> _spawns;
};

}  // namespace Testing
