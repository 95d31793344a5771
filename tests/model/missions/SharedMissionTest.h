/*
 * Runs shared-mission commands for four players held in one process and checks that their copies
 * of the mission stay equal. Host has to come first, since it hands everybody the model that the
 * owner created. After that Act runs one player's command, and Relay applies each shared command
 * it sent to all four copies, compares them and delivers the replies. Each test ends with a save
 * and reload of every player, which must change nothing.
 */
#pragma once

#include <gmock/gmock.h>

#include "TimedMissionPlayer.h"
#include "core/types/Json.h"
#include "service/serialization/JsonSerializer.h"
#include "support/core/Failure.h"

namespace Velmora::Model {

/// Four players around one shared `Mission`, with the test as the service between them.
template <class Mission>
class SharedMissionTest : public testing::Test {
protected:
    using Player = TimedMissionPlayer<Testing::TestPlayer>;

    // Pads to twelve digits, so 99 ends in 000000000099 and cannot clash with the players' 1 to 4.
    static Guid IdOf(int number) { return Guid::Parse(Format("00000000-0000-0000-0000-{0:D12}", number)); }

    const Guid id = IdOf(99);
    Player owner{IdOf(1)}, friendA{IdOf(2)}, friendB{IdOf(3)}, stranger{IdOf(4)};
    const List<Player*> everybody{&owner, &friendA, &friendB, &stranger};

    /// Gives everybody a copy of what the owner has created.
    void Host() {
        const auto mission =
            Serializer().template DeserializeWithType<Mission>(owner.Services.CreatedSharedModels.back());
        for (Player* player : everybody) player->LoadShared(id, *mission);
    }
    Shared<Mission> CopyOf(Player& player) { return player.SharedModels().template GetModel<Mission>(id); }
    // One copy can speak for all, because Relay compares every holder's copy with this one.
    Mission& Copy() { return *CopyOf(stranger); }

    /// Runs a player's command with all that follows from it, and returns the number of replies to them.
    template <class Command, class... Args>
    int Act(Player& player, Args... args) {
        player.template Run<Command>(args...);
        int replies = 0;
        // The outbox is emptied before relaying, so the next Act does not send the same commands
        // again.
        for (const auto& sent : std::exchange(player.Services.SharedCommands, {})) {
            replies += Relay(player, *Serializer().template DeserializeWithType<ISharedCommand>(sent.Payload));
        }
        return replies;
    }
    int Relay(Player& sender, const ISharedCommand& command) {
        for (Player* holder : everybody) holder->RunShared(id, sender.PublicId, command);
        // Counted before the loop below delivers them.
        const int replies = sender.Services.Inbox.Count();
        for (Player* holder : everybody) {
            EXPECT_EQ(Json::Write(*CopyOf(*holder)), Json::Write(Copy()));
            holder->Deliver();
        }
        return replies;
    }

    static List<int64_t> GivenFrom(RewardSource source, Player& player) {
        const auto isFrom = [&](const auto& entry) { return entry->RewardSource == source; };
        return player.Cashier().GetUnconsumedRewardEntries().Where(isFrom).Select(
            [](const auto& entry) { return entry->Id; });
    }

    void TearDown() override {
        for (Player* player : everybody) {
            EXPECT_THAT(player->Services.Errors, testing::IsEmpty());
            const std::string before = player->Snapshot();
            player->SaveAndReload();
            EXPECT_EQ(player->Snapshot(), before);
        }
    }

private:
    static const Lumo::Sdk::ISerializer& Serializer() { return Lumo::Sdk::JsonSerializer::Default(); }
};

}  // namespace Velmora::Model
