/*
 * Plays the full game against the test service next to lighter clients, and follows one player
 * from a refused join to an accepted invitation. Each step waits for the state or popup that the
 * next one depends on, while the other clients are settled between the game's frames.
 */
#include <gmock/gmock.h>

#include "game/ux/popups/NotificationPopup.h"
#include "support/game/OnlineGameTest.h"
#include "support/game/service/GuildClient.h"

namespace {

using namespace Testing;
using Velmora::Game;
using Velmora::Guilds::GuildState;
using Velmora::Model::GuildJoinType;

struct GuildsInTheGame : OnlineGameTest {
    GuildClients Others{Service};

    GuildsInTheGame() {
        Service.Documents.Set("KillswitchConfig", R"([{"FeatureSet":[{"Feature":"SecondaryAuthentication"}]}])");
    }

    void RunFrameWhileWaiting() override {
        // The test body doesn't settle the others itself, so Ada's requests rely on this to get
        // through while the game waits.
        Others.Settle();
        OnlineGameTest::RunFrameWhileWaiting();
    }

    void WaitFor(GuildState state) {
        WaitUntil([=] { return Game().GuildController->GuildState() == state; }, ToText(state));
    }
};

TEST_F(GuildsInTheGame, AnInvitationIsTakenUpAfterTheNoticeThatThereIsNoRoom) {
    GuildClient& ada = Others.Add("Ada");
    ada.Guilds->CreateNewGuild({.Name = "Night Watch", .JoinType = GuildJoinType::InviteOnly});
    StartNewPlayer();
    Game().Execute<SetStandingCommand>(Game().VelmoraModel, VeteranLevel, 0);
    const Guid guild = ada.Guilds->GuildId();

    Game().GuildController->JoinOpenGuild(guild);
    WaitFor(GuildState::None);
    // None is also the state of a player who hasn't tried to join, so the popup is what shows that
    // the refusal arrived.
    WaitUntil(IsOpen<Velmora::NotificationPopup>, "the notice");

    const auto& record = Service.Directory.Players.At(Game().Pipeline->PublicId().ToString());
    ada.Guilds->InviteToGuild(record->PlayerId, record->InboxId);
    WaitUntil([] { return Game().InboxController->GetInvitationsAmount() == 1; }, "the invitation");
    // The lookup by guild needs the invitation to be in the inbox already, hence the wait before
    // it.
    Game().GuildController->AcceptGuildInvite(guild, Game().InboxController->Inbox()->GuildInvitations.At(guild));
    WaitFor(GuildState::Normal);

    EXPECT_EQ(Root().Player->GuildId, guild);
    EXPECT_THAT(Service.Errors(), testing::IsEmpty());
}

}  // namespace
