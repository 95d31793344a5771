#include "Figure.h"
#include "model/character/CharacterModel.h"
#include "support/model/TestPlayer.h"

namespace Velmora::Model {
namespace {

void SaveVeteran(benchmark::State& state) {
    Testing::TestPlayer player;
    for (int i = 0; i < 200; ++i) player.GiveCharacter("0003_Cleo", 1 + i % 10, 1 + i % 5)->UpdateStats(player.Content);
    for (int i = 0; i < 500; ++i) player.GiveMemory("Rain", 1 + i % 10, 1 + i % 3);

    ReportMilliseconds(state, "save.encode_ms", [&] { player.Save(); });
}
BENCHMARK(SaveVeteran);

}  // namespace
}  // namespace Velmora::Model
