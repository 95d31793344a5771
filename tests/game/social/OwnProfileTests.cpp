#include <gmock/gmock.h>

#include "engine/platform/Folders.h"
#include "engine/scene/Random.h"
#include "game/collection/cards/CharacterRosterItem.h"
#include "game/combat/results/MissionEndPopup.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/location/street/LocationController.h"
#include "game/social/SocialPopup.h"
#include "game/social/guild/GuildInfoPopup.h"
#include "game/social/guild/GuildListItems.h"
#include "game/social/profile/PlayerInfoPopup.h"
#include "game/social/profile/PlayerMiniInfoPopup.h"
#include "game/ux/popups/ConfirmationPopup.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterModel.h"
#include "model/combat/CombatModel.h"
#include "model/player/PlayerModel.h"
#include "pipeline/CommandPipeline.h"
#include "pipeline/device/DeviceOfflineTransport.h"
#include "pipeline/device/services/DeviceSave.h"
#include "pipeline/device/services/DeviceStorageService.h"
#include "service/serialization/JsonSerializer.h"
#include "support/core/Gate.h"
#include "support/game/BattleScreenTest.h"

namespace Velmora {
namespace {

using Lumo::Sdk::DeviceSave;
using Lumo::Sdk::DeviceStorageService;
using Model::Discovery::PlayerDataInfoDiscovery;
using Social::Controller;
using testing::Contains;
using testing::HasSubstr;
using testing::SizeIs;

/// The player's own profile, offline, reached as the player reaches it: through the members of their guild.
class OwnProfile : public Testing::BattleScreenTest {
protected:
    /// The level, the code and every statistic, as the profile shows them.
    using Shown = std::map<std::string, std::string>;

    void SetUp() override {
        StartPastTutorial();
        // The start gave the level and the name without the level-up and the naming, which would have told the record.
        Game().PlayerInfoController->UpdatePlayerInfo(
            [&player = *Root().Player](PlayerDataInfoDiscovery& own) {
                own.PlayerLevel = player.Level;
                own.PlayerName = player.Name;
            },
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

    /// With other random draws than the last start's, as a real start has. `betweenRuns` finds the files as the quit
    /// left them.
    void StartAgain(const Action<>& betweenRuns = {}) {
        Quit();
        if (betweenRuns) betweenRuns();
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

        Shown shown{{"Name", Ui.TextOf("PlayerInfoPopup/HeaderRow/Title")},
                    {"Level", Ui.TextOf("PlayerInfoPopup/LevelLabel")},
                    {"Code", Ui.TextOf("PlayerInfoPopup/ModelNumber")}};
        for (const auto& row : Ui.Find("PlayerInfoPopup/StatsParent")->Owner().Children()) {
            shown[row->Name()] = Ui.TextOf(*row->FindChild("Value"));
        }
        _highlighted.clear();
        for (const auto& card : {"PlayerInfoPopup/Highlight1", "PlayerInfoPopup/Highlight2"}) {
            if (Ui.IsShown(card)) _highlighted.Add(Ui.Get<CharacterRosterItem>(card)->FriendCharacterId());
        }
        for (const auto& popup : {"PlayerInfoPopup", "PlayerMiniInfoPopup", "GuildInfoPopup"}) {
            Ui.Tap(std::string(popup) + "/Close");
            Headless.RunFor(0.6);
        }
        return shown;
    }

    /// The characters beside the statistics of the profile opened last.
    const List<std::string>& Highlighted() const { return _highlighted; }

    /// The first characters of the roster, as many as the profile has room for beside the statistics.
    static List<std::string> FirstCharacters() {
        List<std::string> first;
        for (const auto& character : Root().CharacterInventoryDynamic->Inventory) {
            if (first.Count() < 2) first.Add(character->Id);
        }
        return first;
    }

    static Path KeptRecord() {
        return Engine::Folders::PersistentData() /
               Format("Discovery_PlayerDataInfoDiscovery_{0}.txt", Lumo::Sdk::DeviceOfflineTransport::PublicId());
    }

    static Shared<PlayerDataInfoDiscovery> RecordOnDisk() {
        return Lumo::Sdk::JsonSerializer::Default().Deserialize<PlayerDataInfoDiscovery>(Files::Read(KeptRecord()));
    }

private:
    uint64_t _starts = 0;
    List<std::string> _highlighted;
};

/// A disk on which the device's records stop before they are written until the gate opens.
class HeldRecords : public Testing::Gate {
public:
    HeldRecords() {
        DeviceStorageService::Writer().SetBeforeStep([this] { Pass(); });
        // A slow disk, not one that has gone: the record is held for a whole battle.
        DeviceStorageService::Writer().SetUnanswered(std::chrono::hours(1));
    }
    ~HeldRecords() {
        Open();
        DeviceStorageService::Writer().Finish();
        DeviceStorageService::Writer().SetBeforeStep([] {});
        DeviceStorageService::Writer().SetUnanswered(Engine::SaveWriter::UnansweredOfNewWriters());
    }
    HeldRecords(const HeldRecords&) = delete;
    HeldRecords& operator=(const HeldRecords&) = delete;
};

/// Beside its figures, the profile shows the roster's first characters, which the device answers for with those it has
/// published in this run.
TEST_F(OwnProfile, KeepsItsFiguresAndCodeAcrossARestartAndShowsTheRoster) {
    WinABattle();
    const Shown before = OpenProfile("PlayerInfoPopup-BeforeARestart");
    EXPECT_EQ(before.at("FightsWon"), "1");
    EXPECT_EQ(before.at("EnemiesKilled"), "1");

    StartAgain();
    EXPECT_EQ(OpenProfile("PlayerInfoPopup-AfterARestart"), before);
    EXPECT_EQ(Highlighted(), FirstCharacters());
}

/// The figures change at every enemy defeated, in the middle of a battle: the frame only hands the record over, and
/// the disk gets it meanwhile.
TEST_F(OwnProfile, AnEditInBattleLeavesTheDiskToAWriterOfItsOwn) {
    DeviceStorageService::Writer().Finish();
    const int32_t foughtBefore = RecordOnDisk()->SFightsWon;
    {
        HeldRecords held;
        WinABattle();
        ASSERT_TRUE(held.WaitForArrival()) << "the record was handed over";
        EXPECT_EQ(RecordOnDisk()->SFightsWon, foughtBefore) << "the frames went on while the record was held";
        EXPECT_EQ(OpenProfile("PlayerInfoPopup-RecordHeld").at("FightsWon"), "1");
    }
    EXPECT_EQ(RecordOnDisk()->SFightsWon, 1);
}

/// A disk that takes the models may still refuse the record, and the profile would begin again at the next start.
TEST_F(OwnProfile, ARecordThatTheDiskRefusesIsToldAndWrittenOnceTheDiskTakesIt) {
    DeviceStorageService::Writer().Finish();
    remove(KeptRecord());
    create_directory(KeptRecord());
    Game().PlayerInfoController->UpdatePlayerInfo([](PlayerDataInfoDiscovery& own) { ++own.SFightsWon; }, true);
    EXPECT_THAT(TakeNotice(), HasSubstr("not being saved"));

    remove(KeptRecord());
    EXPECT_THAT(TakeNotice(), HasSubstr("saved again"));
    TakeErrors();
    StartAgain();
    EXPECT_EQ(OpenProfile("PlayerInfoPopup-Refused").at("FightsWon"), "1");
}

/// A level reached while nothing kept the record, as before the device kept it, is the player's all the same: a save
/// that holds no record begins one anew, and keeps it.
TEST_F(OwnProfile, ShowsThePlayersLevelInARecordBegunAnewWhereTheSaveHeldNone) {
    Change([](auto&) { Root().Player->Level = 8; });
    const std::string name = Root().Player->Name;
    StartAgain([] { DeviceSave(Engine::Folders::PersistentData()).Files().Remove({KeptRecord().filename()}); });
    const Shown begunAnew = OpenProfile("PlayerInfoPopup-BegunAnew");
    EXPECT_EQ(begunAnew.at("Level"), "Level 8");
    EXPECT_EQ(begunAnew.at("FightsWon"), "0");
    EXPECT_EQ(begunAnew.at("Name"), name);
    StartAgain();
    EXPECT_EQ(OpenProfile("PlayerInfoPopup-BegunAnewThenKept").at("Code"), begunAnew.at("Code"));
}

/// The record is a file of the save: cut, emptied, changed, holding no record or another player's, it is told as a
/// damaged save and set aside in a copy of its own, whether the start finds it against the save's record or, in a save
/// that does not record it, the session as it reads it. Tried again once it is whole, the profile goes on.
TEST_F(OwnProfile, DamageToTheRecordIsToldAsOfTheSaveAndCopiedWithIt) {
    WinABattle();
    DeviceStorageService::Writer().Finish();
    const auto foreign = [] {
        const auto record = RecordOnDisk();
        record->PlayerIdentifier = "OTHER1";
        return Lumo::Sdk::JsonSerializer::Default().Serialize(record);
    };
    const auto unrecorded = [](const Bytes& bytes) {
        DeviceSave(Engine::Folders::PersistentData()).Files().Remove({KeptRecord().filename()});
        Files::Write(KeptRecord(), bytes);
    };
    const std::tuple<const char*, Action<>> damages[] = {
        {"cut", [] { Files::Write(KeptRecord(), ToBytes(R"({"PlayerLevel":)")); }},
        {"emptied", [] { Files::Write(KeptRecord(), {}); }},
        {"another player's", [&] { Files::Write(KeptRecord(), foreign()); }},
        {"another player's, unrecorded", [&] { unrecorded(foreign()); }},
        {"cut, unrecorded", [&] { unrecorded(ToBytes(R"({"PlayerLevel":)")); }},
        {"no record, unrecorded", [&] { unrecorded(ToBytes("null")); }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        Quit();
        const Bytes whole = Files::Read(KeptRecord());
        damage();
        const Bytes damaged = Files::Read(KeptRecord());
        Launch();
        WaitForPopup<ConfirmationPopup>();
        EXPECT_EQ(Ui.TextOf("ConfirmationPopup/Dialog/Title"), "Your save is damaged");
        EXPECT_THAT(Ui.TextOf("ConfirmationPopup/Message"), HasSubstr(KeptRecord().filename()));
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("The save is damaged: " + KeptRecord().native())));
        const Path copies = Engine::Folders::PersistentData() / "Damaged saves";
        List<Path> copied(std::filesystem::directory_iterator(copies), {});
        std::ranges::sort(copied);
        EXPECT_EQ(Files::Read(copied.back() / KeptRecord().filename()), damaged);
        EXPECT_EQ(Files::Read(KeptRecord()), damaged) << "left as it is";

        Files::Write(KeptRecord(), whole);
        Ui.Tap("ConfirmationPopup/Yes");
        WaitUntilReady();
        WaitUntilLanded();
        WaitUntil(Social::IsInGuild, "the guild");
        EXPECT_EQ(OpenProfile("PlayerInfoPopup-TriedAgain").at("FightsWon"), "1");
    }
    EXPECT_THAT(
        List<Path>(std::filesystem::directory_iterator(Engine::Folders::PersistentData() / "Damaged saves"), {}),
        SizeIs(std::size(damages)))
        << "never one over another";
}

}  // namespace
}  // namespace Velmora
