#include "Figure.h"
#include "model/character/CharacterModel.h"
#include "support/model/TestPlayer.h"

namespace Velmora::Model {
namespace {

/// Takes the envelopes as a file would, without keeping them in memory.
struct ByteCounter : Testing::FakeServices {
    size_t Total = 0;

    void SaveModel(ByteView data) override { Total += data.size(); }
    void SaveModel(const std::string&, ByteView data) override { Total += data.size(); }
};

void SaveVeteran(benchmark::State& state) {
    Testing::TestPlayer player;
    for (int i = 0; i < 200; ++i) player.GiveCharacter("0003_Cleo", 1 + i % 10, 1 + i % 5)->UpdateStats(player.Content);
    for (int i = 0; i < 500; ++i) player.GiveMemory("Rain", 1 + i % 10, 1 + i % 3);

    ByteCounter saved;
    ReportMilliseconds(state, "save.encode_ms", [&] { player.Models().SaveModels(saved); });
    state.SetLabel(Format("{0} kB", saved.Total / state.iterations() / 1000));
}
BENCHMARK(SaveVeteran);

}  // namespace
}  // namespace Velmora::Model
