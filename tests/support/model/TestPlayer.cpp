#include "support/model/TestPlayer.h"

#include <gtest/gtest.h>

#include "core/text/Strings.h"
#include "core/types/Json.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/XpItemModel.h"
#include "model/character/memories/MemoryModel.h"
#include "model/economy/RewardCommands.h"
#include "model/inventory/Roster.h"
#include "model/player/CreatePlayerCommand.h"
#include "model/social/Discovery.h"
#include "service/serialization/JsonSerializer.h"
#include "support/core/Failure.h"
#include "support/model/Snapshots.h"

using namespace Velmora::Model;

namespace Testing {

TestPlayer::TestPlayer(Guid publicId) : ModelHostOf(publicId), Service(publicId) {
    LoadFixtureTables(Content);
    CreatePlayer();
}

void TestPlayer::CreatePlayer() {
    Load({});
    Run<CreatePlayerCommand>(Root());
}

void TestPlayer::Execute(const Shared<ModelCommand>& command) {
    if (!MirrorCommands) {
        ModelHost::Execute(command);
        return;
    }
    CatchServiceUp();
    Bytes payload = Lumo::Sdk::JsonSerializer::Default().SerializeWithType(command);
    try {
        payload = ModelHost::Execute(command);
    } catch (const std::exception& refusal) {
        Mirror(payload, refusal.what());
        throw;
    }
    Mirror(payload, FailureOf([] {}));
}

std::string TestPlayer::RefusalOf(const Shared<ModelCommand>& command) {
    const auto [message, checked] = Attempt(command);
    if (message != FailureOf([] {})) {
        EXPECT_EQ(checked, message) << "from the check and from Execute";
    }
    return message;
}

std::string TestPlayer::ContentFailureOf(const Shared<ModelCommand>& command) {
    const auto [message, checked] = Attempt(command);
    EXPECT_EQ(checked, FailureOf([] {})) << "the check foresaw: " << message;
    return message;
}

std::pair<std::string, std::string> TestPlayer::Attempt(const Shared<ModelCommand>& command) {
    const std::string before = Snapshot();
    const std::string message = FailureOf([&] { Execute(command); });
    EXPECT_EQ(Strings::Join(Json::Differences(before, Snapshot()), "\n"), "") << "changed before: " << message;
    if (message == FailureOf([] {})) return {message, message};
    // The models are as they were, and the host has attached the command's references. A check may throw where
    // content is broken, as Execute does.
    std::string checked = FailureOf([&] {
        if (const auto refusal = CheckOf(*command)) throw Exception(refusal->Message);
    });
    return {message, checked};
}

void TestPlayer::CatchServiceUp() {
    Service.Time = Time;
    Service.Content = Content;
    if (Snapshot() != _mirrored) Service.Load(Save());
}

void TestPlayer::Mirror(ByteView payload, const std::string& outcome) {
    EXPECT_EQ(FailureOf([&] { Service.RunFromBytes(payload); }), outcome) << "on the service and on the device";
    _mirrored = Snapshot();
    EXPECT_EQ(Strings::Join(DifferencesFromService(*Root(), _mirrored, *Service.Root()), "\n"), "")
        << "device != service after " << AsText(payload.subspan(4));
}

std::string TestPlayer::Snapshot() {
    return SnapshotOf(*Root());
}

const OrderedMap<std::string, std::string>& TestPlayer::Recorded() const {
    return Service.Services.AnalyticsEvents.back().Properties;
}

Shared<CharacterModel> TestPlayer::GiveCharacter(const std::string& id, int32_t level, int32_t rarity) {
    const auto character = CreateRosterCharacter(Context(), id, level, rarity);
    Root()->CharacterInventoryDynamic->AddItem(character);
    return character;
}

Shared<MemoryModel> TestPlayer::GiveMemory(const std::string& id, int32_t level, int32_t rarity) {
    const auto memory = Models().Create<MemoryModel>();
    memory->Init(id, level, rarity, Context());
    Root()->MemoryInventoryDynamic->AddItem(memory);
    return memory;
}

Shared<XpItemModel> TestPlayer::GiveXpItem(const std::string& id) {
    const auto item = Models().Create<XpItemModel>();
    item->Id = id;
    Root()->XpItemInventoryDynamic->AddItem(item);
    return item;
}

void TestPlayer::Consume(int64_t entryId) {
    Run<ConsumeRewardCommand>(Root(), entryId, New<Discovery::PlayerDataInfoDiscovery>());
}

}  // namespace Testing
