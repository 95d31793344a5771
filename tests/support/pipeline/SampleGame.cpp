/*
 * Supplies a small game and a client that plays it over the in-memory transport. `Connect` scripts
 * the server's side of a session's start, after which a test issues commands and answers them
 * itself.
 */
#include "support/pipeline/SampleGame.h"

#include "core/types/Describe.h"
#include "service/serialization/JsonSerializer.h"
#include "service/session/GameManager.h"
#include "support/pipeline/ServiceFrames.h"

namespace Sample {

using namespace Lumo::Sdk;

namespace {

const JsonSerializer c_serializer;

}  // namespace

DESCRIBE(ScriptCommand) {
    type.Base<ModelCommand>();
}

Shared<GameManager> Game::CreateSession(const CreateSessionContext& context) {
    return New<GameManager>(
        c_serializer, ContentDefinitions(), std::vector<SupportViewDefinition>(), SupportSearchIndexDefinition(),
        [] { return New<Hero>(); }, context);
}

const std::vector<ContentDefinition>& Game::ContentDefinitions() const {
    // Kept static because callers receive a reference to the list.
    static const std::vector<ContentDefinition> s_definitions{
        {"Item", ContentLoad::Server,
         [](ByteView data, IContentManager&) { return c_serializer.Deserialize<Item>(data); }}};
    return s_definitions;
}

Client::Client() : MemoryClient(New<Game>()) {
    Pipeline->SetEnableAnalyticsEvents(false);
}

void Client::Connect() {
    Pipeline->CreateSession({});
    // The service's time is the device's own, so the two clocks start out equal.
    Transport->Deliver(Testing::CreateReply{.ServiceTime = Now}.Build());
    Transport->Deliver(Testing::Acknowledgement(1, 1, Bytes()));
    // Forgets the frames of the handshake, so a test finds only what it caused itself.
    Transport->Tokens.clear();
    Transport->Sent.clear();
}

}  // namespace Sample
