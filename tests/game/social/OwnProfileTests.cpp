#include "engine/platform/Folders.h"
#include "engine/scene/Random.h"
#include "game/combat/results/MissionEndPopup.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/location/street/LocationController.h"
#include "game/social/SocialPopup.h"
#include "game/social/guild/GuildInfoPopup.h"
#include "game/social/guild/GuildListItems.h"
#include "game/social/profile/PlayerInfoPopup.h"
#include "game/social/profile/PlayerMiniInfoPopup.h"
#include "model/combat/CombatModel.h"
#include "model/player/PlayerModel.h"
#include "pipeline/CommandPipeline.h"
#include "support/game/BattleScreenTest.h"

namespace Velmora {
namespace {

using Social::Controller;

/// The player's own profile, offline, reached as the player reaches it: through the members of their guild.
class OwnProfile : public Testing::BattleScreenTest {
protected:
    /// The level, the code and every statistic, as the profile shows them.
    using Shown = std::map<std::string, std::string>;

    void SetUp() override {
        StartPastTutorial();
        // The start gave the level without a level-up, which would have told the record.
        Game().PlayerInfoController->UpdatePlayerInfo(
            [level = Root().Player->Level](Model::Discovery::PlayerDataInfoDiscovery& own) { own.PlayerLevel = level; },
            true);
        Controller().CreateNewGuild({.Name = "Night Watch"});
        WaitUntil(Social::IsInGuild, "the guild");
    }

    void WinABattle() {
        Begin({.Team = {"0084_Character_TemlowF"}, .Waves = {{"0051_Character_WharfTough"}}});
        Director().ToggleAutoplay(true);
        WaitForPopup<MissionEndPopup>();
        ASSERT_TRUE(Battle().Victory);
        Ui.Tap("MissionEndPopup/Continue");
        WaitUntil([] { return LocationController::Instance() && !IsOpen<MissionEndPopup>(); }, "the street");
        WaitUntilLanded();
    }

    /// With other random draws than the last start's, as a real start has.
    void StartAgain() {
        Quit();
        Engine::Random::Seed(1000 + ++_starts);
        Launch();
        WaitUntilReady();
        WaitUntilLanded();
        WaitUntil(Social::IsInGuild, "the guild");
    }

    Shown OpenProfile(std::string_view picture) {
        GuildInfoPopup::Open(Controller().GuildId());
        const auto guild = WaitForPopup<GuildInfoPopup>();
        const auto rows = [&] { return guild->Owner().GetComponentsInChildren<GuildMemberListItem>(); };
        WaitUntil([&] { return rows().Count() == 1; }, "the member");
        Ui.Tap(Handle<Engine::SceneObject>(&rows()[0]->Owner()));
        WaitForPopup<PlayerMiniInfoPopup>();
        Ui.Tap("PlayerMiniInfoPopup/Profile");
        WaitForPopup<PlayerInfoPopup>();
        Picture(picture);

        Shown shown{{"Level", Ui.TextOf("PlayerInfoPopup/LevelLabel")},
                    {"Code", Ui.TextOf("PlayerInfoPopup/ModelNumber")}};
        for (const auto& row : Ui.Find("PlayerInfoPopup/StatsParent")->Owner().Children()) {
            shown[row->Name()] = Ui.TextOf(*row->FindChild("Value"));
        }
        for (const auto& popup : {"PlayerInfoPopup", "PlayerMiniInfoPopup", "GuildInfoPopup"}) {
            Ui.Tap(std::string(popup) + "/Close");
            Headless.RunFor(0.6);
        }
        return shown;
    }

    static Path KeptRecord() {
        return Engine::Folders::PersistentData() /
               Format("Discovery_PlayerDataInfoDiscovery_{0}.txt", Game().Pipeline->PublicId());
    }

private:
    uint64_t _starts = 0;
};

TEST_F(OwnProfile, KeepsItsFiguresAndCodeAcrossARestart) {
    WinABattle();
    const Shown before = OpenProfile("PlayerInfoPopup-BeforeARestart");
    EXPECT_EQ(before.at("FightsWon"), "1");
    EXPECT_EQ(before.at("EnemiesKilled"), "1");

    StartAgain();
    EXPECT_EQ(OpenProfile("PlayerInfoPopup-AfterARestart"), before);
}

/// A level reached while nothing kept the record, as before the device kept it, is the player's all the same.
TEST_F(OwnProfile, ShowsThePlayersLevelAndBeginsALostOrDamagedRecordAnew) {
    const std::pair<const char*, Action<>> losses[] = {
        {"lost", [] { remove(KeptRecord()); }},
        {"damaged", [] { Files::Write(KeptRecord(), ToBytes(R"({"PlayerLevel":)")); }},
    };
    for (const auto& [loss, lose] : losses) {
        SCOPED_TRACE(loss);
        Change([](auto&) { Root().Player->Level = 8; });
        lose();

        StartAgain();
        const Shown begunAnew = OpenProfile("PlayerInfoPopup-BegunAnew");
        EXPECT_EQ(begunAnew.at("Level"), "Level 8");
        StartAgain();
        EXPECT_EQ(OpenProfile("PlayerInfoPopup-BegunAnewThenKept").at("Code"), begunAnew.at("Code"));
    }
}

}  // namespace
}  // namespace Velmora
