#include "support/pipeline/SampleGame.h"

/// The input is a run of frames, each after one length byte, sent to a client that waits for several answers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Sample::Client client;
    client.Connect();
    client.Pipeline->LoadContent<Sample::Item>("Items/Lamp", true, [](const auto&) {});
    client.Pipeline->Discover<Sample::Item>("All", {}, [](const auto&) {});
    client.Pipeline->AccountEnable<Sample::Item>(Lumo::Sdk::AccountType::GooglePlay, "me", [](Guid, const auto&) {});
    client.Pipeline->LoadModel(nullptr, [] {}, {});

    for (ByteView rest(data, size); !rest.empty();) {
        const size_t length = std::min<size_t>(rest[0], rest.size() - 1);
        client.Transport->Deliver(rest.subspan(1, length));
        rest = rest.subspan(1 + length);
        client.Now += 3000;
        client.Pipeline->Update();
    }
    return 0;
}
