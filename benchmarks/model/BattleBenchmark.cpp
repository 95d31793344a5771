/*
 * Plays 50 whole battles through model commands alone, and publishes the mean time of a battle and
 * the slowest single command. Each fight creates the player again, builds a team from the same
 * characters as the enemies, and advances the combat until it is over while every command is
 * timed.
 */
#include "Figure.h"
#include "model/character/CharacterModel.h"
#include "model/combat/commands/BattleCommands.h"
#include "model/combat/commands/CombatReadyCommand.h"
#include "support/model/TestBattle.h"
#include "support/model/TestPlayer.h"

using namespace Velmora::Model;

namespace {

/// Five against five, three waves, four skills each, autoplayed to the end through commands.
class AutoplayedBattle {
public:
    AutoplayedBattle() {
        _player.MirrorCommands = false;
        _enemies = Testing::AddVeterans(_player.Content);
    }

    /// The time of each command, in milliseconds. The team is new and strong enough to reach the last wave.
    List<double> Fight(int64_t seed) {
        _player.CreatePlayer();
        // The iteration's number serves as the player's clock, so the fights run at times 1, 2, 3
        // and so on.
        _player.Time = seed;
        const auto team = _enemies.Select([&](const std::string& id) { return _player.GiveCharacter(id, 4)->RefId; });

        _times.clear();
        Send<Testing::BeginTestBattleCommand>(team, List<List<std::string>>(3, _enemies));
        Send<CombatReadyCommand>();
        Send<StartAutoplayCommand>();
        while (!Testing::IsOver(Combat())) Send<AdvanceCombatCommand>();
        return _times;
    }

    // Looked up on each call, since every fight creates the player anew.
    const CombatModel& Combat() { return *_player.Root()->Combat; }

private:
    template <class Command>
    void Send(const auto&... arguments) {
        _times.Add(MeasureMilliseconds([&] { _player.Run<Command>(_player.Root(), arguments...); }));
    }

    Testing::TestPlayer _player;
    List<std::string> _enemies;
    List<double> _times;
};

void Autoplay(benchmark::State& state) {
    AutoplayedBattle battle;
    double total = 0;
    double slowest = 0;
    double commands = 0;
    int64_t seed = 0;
    for ([[maybe_unused]] auto iteration : state) {
        const List<double> times = battle.Fight(++seed);
        // Waves count from 0, so the last of three is 2.
        if (battle.Combat().CurrentWave != 2) state.SkipWithError("The battle ended before its last wave");
        for (const double time : times) total += time;
        // Fight sends at least three commands, so the list is never empty here, as max requires.
        slowest = std::max(slowest, std::ranges::max(times));
        commands += times.Count();
    }
    const auto battles = static_cast<double>(state.iterations());
    state.SetLabel(Format("{0:0} commands a battle", commands / battles));
    ReportFigure(state, "battle.autoplay_ms", total / battles, "ms");
    ReportFigure(state, "battle.slowest_command_ms", slowest, "ms");
}
BENCHMARK(Autoplay)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
