/*
 * Times two jobs of the player model: encoding the saved models of a player with 200 characters
 * and 500 memories, and creating a new player. The first hands its output to a sink that only
 * counts bytes; the second reads its content tables before the timing starts.
 */
#include "Figure.h"
#include "core/io/Files.h"
#include "model/character/CharacterModel.h"
#include "model/content/ContentTable.h"
#include "model/content/TableGroups.h"
#include "model/player/CreatePlayerCommand.h"
#include "service/serialization/JsonSerializer.h"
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
    // The total covers all iterations, so it is divided by their number: 3,000,000 bytes over 2
    // iterations give 1500 kB.
    state.SetLabel(Format("{0} kB", saved.Total / state.iterations() / 1000));
}
BENCHMARK(SaveVeteran);

/// On the shipped tables.
void CreatePlayer(benchmark::State& state) {
    Testing::ModelHostOf<VelmoraModel> host;
    List<std::string> paths = InitialTables();
    paths.AddRange(CreatePlayerTables());
    for (const std::string& path : paths) {
        const Bytes file = Files::Read(Path(DATA_FOLDER) / path);
        // The concrete table type comes from the file, as only the interface is named here.
        host.Content.Set(path, Lumo::Sdk::JsonSerializer::Default().DeserializeWithType<IContentTable>(file));
    }

    ReportMilliseconds(state, "player.create_ms", [&] {
        // Loading counts towards the figure along with the command.
        host.Load({});
        host.Run<CreatePlayerCommand>(host.Root());
    });
}
BENCHMARK(CreatePlayer);

}  // namespace
}  // namespace Velmora::Model
