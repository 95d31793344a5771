/*
 * Drives a player's models by command and checks that the service ends up the same. A mirrored
 * command first brings the service level with the device, then runs on the device, then on the
 * service from its bytes, after which outcomes and snapshots are compared. The refusal helpers
 * take the same path, but also demand unchanged models and compare the error with the command's
 * own check.
 */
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

TestPlayer::TestPlayer(Guid publicId) : ModelHostOf(publicId), Service(publicId, Keep::EveryModel) {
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
    // A throwing `Execute` returns no bytes, so the command is serialized beforehand to give the
    // service something to run. On success the bytes that `Execute` returned replace these.
    Bytes payload = Lumo::Sdk::JsonSerializer::Default().SerializeWithType(command);
    try {
        payload = ModelHost::Execute(command);
    } catch (const std::exception& refusal) {
        Mirror(payload, ErrorText(refusal));
        throw;
    }
    Mirror(payload, ErrorTextOf([] {}));
}

std::string TestPlayer::RefusalOf(const Shared<ModelCommand>& command) {
    const Attempt attempt = Try(command);
    if (attempt.Message != FailureOf([] {})) {
        EXPECT_EQ(attempt.Checked, attempt.Thrown) << "from the check and from Execute";
    }
    return attempt.Message;
}

std::string TestPlayer::ContentFailureOf(const Shared<ModelCommand>& command) {
    const Attempt attempt = Try(command);
    EXPECT_EQ(attempt.Checked, ErrorTextOf([] {})) << "the check foresaw: " << attempt.Thrown;
    return attempt.Message;
}

// If the command ran through, all three texts are those of an empty call. The snapshots are
// compared before that case returns, so a command that succeeds and changes a model fails the test
// too.
TestPlayer::Attempt TestPlayer::Try(const Shared<ModelCommand>& command) {
    const std::string before = Snapshot();
    std::exception_ptr error;
    try {
        Execute(command);
    } catch (const std::exception&) {
        error = std::current_exception();
    }
    const auto rethrow = [&] {
        if (error) std::rethrow_exception(error);
    };
    Attempt attempt{FailureOf(rethrow), ErrorTextOf(rethrow), ErrorTextOf([] {})};
    EXPECT_EQ(Strings::Join(Json::Differences(before, Snapshot()), "\n"), "") << "changed before: " << attempt.Thrown;
    if (!error) return attempt;
    // The models are as they were, and the host has attached the command's references. A check may throw where
    // content is broken, as Execute does.
    attempt.Checked = ErrorTextOf([&] {
        // Throwing the refusal puts it through `ErrorTextOf` like the error from `Execute`, so
        // that the two texts can be compared.
        if (const auto refusal = CheckOf(*command)) refusal->Throw();
    });
    return attempt;
}

void TestPlayer::CatchServiceUp() {
    Service.Time = Time;
    Service.Content = Content;
    // `_mirrored` starts empty, so the first mirrored command loads the service. Later a reload
    // happens when the models have changed since the last mirrored command.
    if (Snapshot() != _mirrored) Service.Load(Save());
}

void TestPlayer::Mirror(ByteView payload, const std::string& outcome) {
    EXPECT_EQ(ErrorTextOf([&] { Service.RunFromBytes(payload); }), outcome) << "on the service and on the device";
    _mirrored = Snapshot();
    EXPECT_EQ(Strings::Join(DifferencesFromService(*Root(), _mirrored, *Service.Root()), "\n"), "")
        << "device != service after " << AsText(payload.subspan(4));
}

std::string TestPlayer::Snapshot() {
    return SnapshotOf(*Root());
}

// Reads the service's events, so the command must have been mirrored, and `back` needs at least
// one recorded event.
const OrderedMap<std::string, std::string>& TestPlayer::Recorded() const {
    return Service.Services.AnalyticsEvents.back().Properties;
}

Shared<CharacterModel> TestPlayer::GiveCharacter(const std::string& id, int32_t level, int32_t rarity) {
    const auto character = CreateRosterCharacter(Context(), id, level, rarity);
    // No command runs here; the service gets the character when the changed snapshot makes
    // `CatchServiceUp` reload it.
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
