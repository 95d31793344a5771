#include "client/media/audio/AudioEventManager.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/IconHolders.h"
#include "game/collection/gacha/GachaRevealPopup.h"
#include "game/collection/gacha/GachaSelectionPopup.h"
#include "game/collection/roster/CharacterRosterPopup.h"
#include "game/guilds/GuildController.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/missions/dungeons/DailyDungeonListPopup.h"
#include "game/missions/events/EventCounts.h"
#include "game/missions/events/EventsPopup.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/missions/timed/TimedMissionListPopup.h"
#include "game/shell/camera/MainCamera.h"
#include "game/social/SocialPopup.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/hud/HUDReusedComponentsPopup.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/popups/NotificationPopup.h"
#include "game/ux/popups/Tooltip.h"
#include "game/ux/rewards/LevelupPopup.h"
#include "game/ux/widgets/NumberNotificationBadge.h"
#include "model/economy/CashierModel.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/player/PlayerLevelFeatures.h"
#include "model/player/PlayerModel.h"
#include "model/social/Chat.h"
#include "support/game/GameTest.h"

namespace Testing {
namespace {

using namespace Velmora;
using Status = StreetHudCaseButton::ButtonStatus;

class HudTest : public GameTest {
protected:
    Handle<StreetHUD> ReopenHud() {
        Popups().Close<StreetHUD>();
        return Open<StreetHUD>();
    }

    static bool IsRinging() {
        return Kestrix::Sdk::Audio::AudioEventManager::Instance()->IsEventPlaying("Common/UI/SFX_UI_CassunCalls");
    }
};

TEST_F(HudTest, FollowsThePlayerTheChatAndTheMap) {
    StartPastTutorial();
    const auto hud = ReopenHud();
    Game().SetChatTicker(*hud->ChatTickerPosition);
    Root().Cashier->AddCurrency(Model::CurrencyType::Cash, 500, Model::CurrencySource::Debug, 0);
    Root().Cashier->Pay(Model::CurrencyType::Gas, 5, Model::CurrencyTarget::None, Game().Pipeline->Time());
    const auto say = [this](const char* text, double pause = 0.3) {
        const auto message = New<Model::ChatSharedMessage>();
        message->Message = text;
        Game().GuildController->Message.Raise({message, Game().Pipeline->PublicId(), {}, 0});
        Headless.RunFor(pause);
    };
    say("One");
    Headless.RunFor(30);
    EXPECT_EQ(Ui.Get<Engine::Label>("StreetHUD/Line1")->Alpha(), 0) << "faded";
    for (const char* text : {"Two", "Anyone on the quay tonight?", "Bring a <b>lantern</b>."}) say(text);
    EXPECT_EQ(Ui.Get<Engine::Label>("StreetHUD/Line1")->Alpha(), 1) << "back with the newer lines";
    say("On my way.");
    Picture("StreetHUD");
    EXPECT_EQ(Ui.TextOf("StreetHUD/Cash/Amount"), "25500");
    EXPECT_THAT(Ui.TextOf("StreetHUD/Line1"), ::testing::EndsWith("On my way."))
        << "the fifth message reuses the first line";
    // Messages faster than a line scrolls still leave each line on a row of its own, one line's height above the next.
    for (const char* text : {"Quick,", "the tide", "is turning."}) say(text, 0.1);
    Headless.RunFor(1);
    List<float> bottoms;
    for (int i = 1; i <= 4; ++i) bottoms.Add(Ui.Find(Format("StreetHUD/Line{0}", i))->ScreenRect().Max().y);
    std::ranges::sort(bottoms);
    const float height = Ui.Find("StreetHUD/Line1")->ScreenRect().Height;
    for (int i = 1; i < bottoms.Count(); ++i) EXPECT_NEAR(bottoms[i] - bottoms[i - 1], height, 0.5f) << i;
    EXPECT_TRUE(Ui.CanTap("StreetHUD/MissionInfo"));

    // A bar hears nothing while it is hidden, and shows the player and the wallet as they are when it is back.
    Engine::SceneObject& bar = Ui.Find("StreetHUD/TopHud")->Owner();
    bar.SetActive(false);
    Root().Cashier->AddCurrency(Model::CurrencyType::Cash, 100, Model::CurrencySource::Debug, 0);
    Root().Player->Level += 1;
    bar.SetActive(true);
    EXPECT_EQ(Ui.TextOf("StreetHUD/Cash/Amount"), "25600");
    EXPECT_EQ(Ui.TextOf("StreetHUD/TopHud/PlayerLevel"), ToText(Root().Player->Level));

    for (const bool overMap : {true, false}) {
        hud->ToggleWidgetsForSpecificCases(true,
                                           overMap ? StreetHUD::CaseContextMapOpen : StreetHUD::CaseContextMapClose);
        hud->ToggleWidgetsBasedOnSpecificConditions();
        Headless.RunFrame();
        EXPECT_EQ(Ui.TextOf("StreetHUD/MapButton/Caption"), overMap ? "Street" : "Map");
        EXPECT_NE(Ui.IsShown("StreetHUD/SettingsButton"), overMap);
        EXPECT_NE(Ui.IsShown("StreetHUD/MissionInfo"), overMap);
    }

    Ui.Get<NumberNotificationBadge>("StreetHUD/EventsButtonNotifications")->Init(3);
    Ui.Tap("StreetHUD/EventsButton");
    EXPECT_FALSE(Ui.IsShown("StreetHUD/EventsButtonNotifications/Bubble")) << "opening the events clears their count";
    Popups().Close<EventsPopup>();

    hud->SetInputState(false);
    EXPECT_FALSE(Ui.CanTap("StreetHUD/MapButton"));
    hud->ToggleLimitedWidgets(true);
    ReopenHud();
    EXPECT_FALSE(Ui.IsShown("StreetHUD/MapButton"));
    ReopenHud();
    EXPECT_TRUE(Ui.IsShown("StreetHUD/MapButton")) << "the limit holds for one opening";
}

TEST_F(HudTest, ATickerLineTakenForALaterMessageNeverShowsTheEarlierOne) {
    StartPastTutorial();
    const auto hud = ReopenHud();
    Game().SetChatTicker(*hud->ChatTickerPosition);
    // Five at once: the fifth takes the first line while the sender's record asked for by the first is on its way.
    for (const char* text : {"One", "Two", "Three", "Four", "Five"}) {
        const auto message = New<Model::ChatSharedMessage>();
        message->Message = text;
        Game().GuildController->Message.Raise({message, Game().Pipeline->PublicId(), {}, 0});
    }
    for (int frame = 0; frame < 30; ++frame) {
        Headless.RunFrame();
        ASSERT_THAT(Ui.TextOf("StreetHUD/Line1"), ::testing::Not(::testing::EndsWith("One"))) << frame;
    }
    EXPECT_THAT(Ui.TextOf("StreetHUD/Line1"), ::testing::EndsWith("Five"));

    // The background stands as authored while the lines wait, and has faded away with them.
    const auto background = Ui.Get<Engine::Image>("StreetHUD/Bg");
    Headless.RunFor(4);
    EXPECT_FLOAT_EQ(background->Alpha(), 0.7f);
    Headless.RunFor(4);
    EXPECT_EQ(background->Alpha(), 0);
}

TEST_F(HudTest, ATickerLineKeepsTheSendersNameWhenTheFreshRecordComesBackBlank) {
    StartPastTutorial();
    const auto hud = ReopenHud();
    Game().SetChatTicker(*hud->ChatTickerPosition);
    // Known from an earlier look-up; discovery, offline, does not know the sender and answers with a blank record.
    const Guid sender = Guid::NewGuid();
    const auto record = New<PlayerDataInfoDiscovery>();
    record->PlayerId = sender;
    record->PlayerName = "Vex";
    Game().PlayerInfoController->CacheInfo(sender, record);
    const auto message = New<Model::ChatSharedMessage>();
    message->Message = "Lanterns out.";
    Game().GuildController->Message.Raise({message, sender, {}, 0});
    Headless.RunFor(5);  // long enough for the fresh answer
    EXPECT_EQ(Ui.TextOf("StreetHUD/Line1"),
              Format(R"(<indent=4%><b><color="white"><link="Player_{0}">Vex</link></b></color></indent> Lanterns out.)",
                     sender));
}

// A line shows its new message first where it starts to scroll, a row below the newest line, also when the message
// comes after the frame's updates, as the guild's chat does, and the line is one that stood higher before.
TEST_F(HudTest, ATickerLineShowsItsMessageFirstBelowTheNewestLine) {
    StartPastTutorial();
    const auto hud = ReopenHud();
    Game().SetChatTicker(*hud->ChatTickerPosition);
    Velmora::Guilds::GuildController& guild = *Game().GuildController;
    guild.CreateNewGuild({.Name = "Night Watch"});
    WaitUntil([&] { return Social::IsInGuild() && !guild.CurrentChatBrokerId().IsEmpty(); }, "the guild's chat");
    Headless.RunFor(1);

    // Screen heights grow upwards.
    const auto heightOf = [this](int line) { return Ui.Find(Format("StreetHUD/Line{0}", line))->ScreenRect().Y; };
    const float row = Ui.Find("StreetHUD/Line1")->ScreenRect().Height;
    for (int message = 0; message < 6; ++message) {
        const std::string text = Format("Lamp {0}", message);
        const int line = message % 4 + 1;
        guild.SendChatMessage(text);
        for (int frame = 0; frame < 60 && !Ui.TextOf(Format("StreetHUD/Line{0}", line)).ends_with(text); ++frame)
            Headless.RunFrame();
        ASSERT_THAT(Ui.TextOf(Format("StreetHUD/Line{0}", line)), ::testing::EndsWith(text));
        for (int other = 1; other <= std::min(message, 3); ++other) {
            const int before = (message - other) % 4 + 1;
            EXPECT_LT(heightOf(line), heightOf(before) - row / 2) << text << " against line " << before;
        }
        Headless.RunFor(1);
    }
}

TEST_F(HudTest, ANoticeThatRefusesTheRosterOrTheRecruitingLeavesTheButtonsWorking) {
    StartPastTutorial();
    // Made before, so that it opens at once, while the screen asked for is still loading.
    Popups().Get<NotificationPopup>();
    WaitUntil([] { return bool(Popups().GetFromCache<NotificationPopup>()); });
    Lumo::Sdk::ServerStatus offer;
    offer.Severity = Lumo::Sdk::ServerStatusSeverity::Warning;
    offer.Type = Lumo::Sdk::ServerStatusKind::UpgradeVersion;
    for (const std::string button : {"StreetHUD/RecruitButton", "StreetHUD/RosterButton"}) {
        SCOPED_TRACE(button);
        Ui.WaitFor(button);
        Ui.Tap(button);
        Game().ServerStatusCallback(offer);
        const auto notice = WaitForPopup<NotificationPopup>();
        Headless.RunFor(3);
        EXPECT_FALSE(IsOpen<CharacterRosterPopup>());
        EXPECT_FALSE(IsOpen<GachaRevealPopup>());
        // Not by its button, which opens the store.
        notice->Close();
        Ui.WaitFor(button);
    }

    // The stage is up, and the choice of what to pull is refused.
    Ui.Tap("StreetHUD/RecruitButton");
    WaitUntil([] { return Popups().IsOpen<GachaSelectionPopup>(); });
    ASSERT_FALSE(Popups().GetFromCache<GachaSelectionPopup>()) << "still being made";
    Game().ServerStatusCallback(offer);
    const auto notice = WaitForPopup<NotificationPopup>();
    Headless.RunFor(3);
    notice->Close();
    Ui.WaitFor("StreetHUD/RosterButton");
    EXPECT_FALSE(IsOpen<GachaRevealPopup>()) << "no stage is left with nothing on it";
    Ui.Tap("StreetHUD/RosterButton");
    WaitForPopup<CharacterRosterPopup>();
}

TEST_F(HudTest, OpensTheMissionListsOnceTheirLevelIsReached) {
    StartPastTutorial();
    Root().Player->Level = 1;
    ReopenHud();
    using Model::LevelupFeature;
    for (const auto& [button, feature] : {std::pair{"StreetHUD/TimedMissionsButton", LevelupFeature::TimedMissions},
                                          std::pair{"StreetHUD/DailyDungeonsButton", LevelupFeature::DailyDungeon1}}) {
        EXPECT_FALSE(Ui.Get<Engine::Button>(button)->Interactable()) << button;
        EXPECT_TRUE(Ui.IsShown(Format("{0}/Lock", button))) << button;
        // A press, which its cover takes, says when it opens, as the map's locked pin does, in a note that stands
        // where it points from the frame that shows it.
        Ui.Tap(Format("{0}/Locked", button));
        ExpectStillOnceShown("Tooltip/MessageBubble");
        WaitForPopup<Tooltip>();
        Picture("StreetHUD-" + EnumName(feature));
        const int32_t level = Model::PlayerLevelFeatures::GetLevelForLevelupFeature(Game().Content(), feature);
        EXPECT_EQ(Ui.TextOf("Tooltip/MessageBubble"), Texts().GetText("LOC_UI_MAP_OPENS_AT_LEVEL", level)) << button;
        // It leaves the street's challenge above the buttons in sight, for the street below has room.
        ASSERT_TRUE(Ui.IsShown("StreetHUD/MissionInfo"));
        EXPECT_FALSE(
            Ui.Find("Tooltip/MessageBubble")->ScreenRect().Overlaps(Ui.Find("StreetHUD/MissionInfo")->ScreenRect()))
            << button;
        Popups().Close<Tooltip>();
    }

    Root().Player->Level = VeteranLevel;
    ReopenHud();
    EXPECT_FALSE(Ui.IsShown("StreetHUD/TimedMissionsButton/Lock"));
    Ui.Tap("StreetHUD/TimedMissionsButton");
    WaitForPopup<TimedMissionListPopup>();
    Popups().Close<TimedMissionListPopup>();
    Ui.Tap("StreetHUD/DailyDungeonsButton");
    WaitForPopup<DailyDungeonListPopup>();
    Popups().Close<DailyDungeonListPopup>();
    Headless.RunFor(0.5);

    // The offers that the list made wait in the events, whose count comes back as soon as they close.
    ASSERT_GT(EventCounts::GetTotalActiveEventCount(), 0);
    Ui.Tap("StreetHUD/EventsButton");
    WaitForPopup<EventsPopup>();
    EXPECT_FALSE(Ui.IsShown("StreetHUD/EventsButtonNotifications/Bubble"));
    Ui.Tap("EventsPopup/Close");
    Headless.RunFrames(2);
    EXPECT_EQ(Ui.TextOf("StreetHUD/EventsButtonNotifications/Bubble/Count"),
              ToText(EventCounts::GetTotalActiveEventCount()));
}

TEST_F(HudTest, TheTeamButtonOpensTheTeamForTheCurrentCase) {
    StartPastTutorial();
    Ui.WaitFor("StreetHUD/TeamSelectionButton");
    Ui.Tap("StreetHUD/TeamSelectionButton");
    WaitForPopup<TeamSelectionPopup3D>();
    Ui.WaitFor("TeamSelectionPopup3D/Start");
    Picture("TeamSelectionPopup3D-FromTheHud");
    Ui.Tap("TeamSelectionPopup3D/Close");
    Ui.WaitFor("StreetHUD/TeamSelectionButton");
}

// The count is taken again every five seconds, not at each change of the missions.
TEST_F(HudTest, TheEventsCountCatchesUpWithTheOffersAtItsNextRefresh) {
    StartPastTutorial();
    Root().Player->Level = VeteranLevel;
    const auto hud = ReopenHud();
    Headless.RunFor(6);
    const int32_t before = EventCounts::GetTotalActiveEventCount();
    EXPECT_EQ(Ui.TextOf("StreetHUD/EventsButtonNotifications/Bubble/Count"), ToText(before));

    // The errands' list makes its offers as it opens.
    hud->UpdateEventsCount();
    Ui.Tap("StreetHUD/TimedMissionsButton");
    WaitForPopup<TimedMissionListPopup>();
    Popups().Close<TimedMissionListPopup>();
    Headless.RunFrames(2);
    ASSERT_GT(EventCounts::GetTotalActiveEventCount(), before);
    EXPECT_EQ(Ui.TextOf("StreetHUD/EventsButtonNotifications/Bubble/Count"), ToText(before));
    Headless.RunFor(5);
    EXPECT_EQ(Ui.TextOf("StreetHUD/EventsButtonNotifications/Bubble/Count"),
              ToText(EventCounts::GetTotalActiveEventCount()));
}

// As far from each edge of the window as the HUD's own controls are, at each of its shapes: by a press on a locked
// button at the right, and beside the buttons in the other corners.
TEST_F(HudTest, ANoteKeepsTheHudsMarginFromEveryEdgeOfTheWindow) {
    StartPastTutorial();
    Root().Player->Level = 1;
    ReopenHud();
    const float hudMargin = 32;
    for (const glm::ivec2& size : {glm::ivec2(1024, 768), {1920, 1080}, {2560, 1080}}) {
        Engine::Screen::SetSize(size);
        Headless.RunFrames(2);
        const float margin = hudMargin * Ui.Find("StreetHUD/TopHud")->RootCanvas()->ScaleFactor();
        for (const char* corner : {"StreetHUD/DailyDungeonsButton/Locked", "StreetHUD/SettingsButton",
                                   "StreetHUD/EventsButton", "StreetHUD/MapButton"}) {
            SCOPED_TRACE(Format("{0} at {1}x{2}", corner, size.x, size.y));
            if (corner == std::string_view("StreetHUD/DailyDungeonsButton/Locked")) {
                Ui.Tap(corner);
            } else {
                Tooltip::Show(&Ui.Find(corner)->Owner(), Texts().GetText("LOC_UI_MAP_OPENS_AT_LEVEL", 5));
            }
            WaitForPopup<Tooltip>();
            if (size.x == 1920 && corner == std::string_view("StreetHUD/DailyDungeonsButton/Locked"))
                Picture("Toast-AtTheEdge");
            const Engine::Rect bubble = Ui.Find("Tooltip/MessageBubble")->ScreenRect();
            EXPECT_GE(bubble.X, margin - 0.5f);
            EXPECT_GE(bubble.Y, margin - 0.5f);
            EXPECT_LE(bubble.Max().x, float(size.x) - margin + 0.5f);
            EXPECT_LE(bubble.Max().y, float(size.y) - margin + 0.5f);
            Popups().Close<Tooltip>();
            Headless.RunFor(0.3);
        }
    }
}

TEST_F(HudTest, AScreenOverTheWholeStreetStopsItsDrawingUntilItCloses) {
    StartPastTutorial();
    const Handle<Engine::Camera> camera = MainCamera::Instance()->Camera;
    const Engine::LayerMask street = camera->CullingMask;
    const auto world = Engine::LayerMask::Named("Characters") | Engine::LayerMask::Named("Evidences");
    ASSERT_EQ(street & world, world);
    // Those that do not switch the street's camera off themselves.
    const std::pair<const char*, Action<>> screens[] = {
        {"StreetHUD/EventsButton", [] { Popups().Close<EventsPopup>(); }},
        {"StreetHUD/TimedMissionsButton", [] { Popups().Close<TimedMissionListPopup>(); }},
        {"StreetHUD/DailyDungeonsButton", [] { Popups().Close<DailyDungeonListPopup>(); }},
    };
    for (const auto& [button, close] : screens) {
        Ui.Tap(button);
        Headless.RunFor(2);
        EXPECT_EQ(camera->CullingMask & world, Engine::LayerMask{}) << button;
        close();
        Headless.RunFor(1);
        EXPECT_EQ(camera->CullingMask, street) << button;
    }
}

TEST_F(HudTest, TheEnergyBarIsAsWideAsTheShareOfTheWaitForTheNextPointGoneBy) {
    StartPastTutorial();
    ReopenHud();
    constexpr auto energy = Model::CurrencyType::Gas;
    const Model::CashierModel& cashier = *Root().Cashier;
    const auto width = [this] { return Ui.Find("StreetHUD/EnergyBar")->Owner().LocalScale(); };
    Headless.RunFrames(1);
    EXPECT_EQ(width(), Engine::Vec3(1));
    EXPECT_EQ(Ui.TextOf("StreetHUD/TimeLeft"), "") << "at full energy";

    Root().Cashier->Pay(energy, 5, Model::CurrencyTarget::None, Game().Pipeline->Time());
    Engine::WallClock::Advance(std::chrono::milliseconds(cashier.GetRechargeTime(energy) / 4));
    Headless.RunFrames(1);
    const int64_t left = cashier.GetTimeToNextRecharge(energy, Game().Pipeline->Time());
    ASSERT_GT(left, 0);
    EXPECT_FLOAT_EQ(width().x, 1 - float(left) / float(cashier.GetRechargeTime(energy)));
    EXPECT_NEAR(width().x, 0.25f, 0.01f);
    EXPECT_EQ(width().y, 1);
    EXPECT_EQ(Ui.TextOf("StreetHUD/TimeLeft"), UXHelpers::FormatTime(left));
}

TEST_F(HudTest, APromotionComesBeforeTheCaseAndCollectsItsReward) {
    StartPastTutorial();
    Root().Player->Level = 2;
    Change([](auto& context) { Root().Player->AddXp(70, context, *Root().Cashier); });
    const auto reward = Root().Cashier->GetRewardEntryById(Root().Player->PendingLevelupGachaBoxId);

    ReopenHud();
    WaitForPopup<LevelupPopup>();
    EXPECT_FALSE(Kestrix::Sdk::Audio::AudioEventManager::Instance()->IsEventPlaying("Common/UI/UI_LevelUp"))
        << "the promotion opens with no sound of its own";
    Headless.RunFor(0.5);
    Picture("LevelupPopup");
    // It names the level in its words alone, and says what the level gives.
    const Engine::SceneObject& promotion = Popups().GetFromCache<LevelupPopup>()->Owner();
    for (const auto& label : Ui.ShownLabels()) {
        if (!label->Owner().IsWithin(promotion)) continue;
        EXPECT_THAT(label->Owner().Name(), ::testing::AnyOf("LevelText", "RewardText", "NextRewardText",
                                                            "HardCurrencyAmount", "EnergyOriginal", "EnergyIncreased"));
    }
    EXPECT_EQ(Ui.TextOf("LevelupPopup/EnergyIncreased"),
              ToText(Root().Cashier->GetCurrencyMax(Model::CurrencyType::Gas)));
    EXPECT_THAT(Ui.TextOf("LevelupPopup/NextRewardText"), ::testing::StartsWith("At the next level"));
    // Under the promotion the case button stands as the HUD's widgets leave it; it is drawn again once that closes.
    EXPECT_TRUE(Ui.IsShown("StreetHUD/CaseProgressButton"));

    Ui.Tap("LevelupPopup/Close");
    EXPECT_FALSE(Kestrix::Sdk::Audio::AudioEventManager::Instance()->IsEventPlaying("Common/UI/UI_CollectObject"))
        << "its close button has no sound of its own";
    Headless.RunFor(0.5);
    EXPECT_TRUE(reward->IsConsumed());
    EXPECT_EQ(Root().Player->PendingLevels, 0);
    EXPECT_TRUE(Ui.CanTap("StreetHUD/CaseProgressButton"));
    EXPECT_EQ(Ui.TextOf("StreetHUD/UnlockedAtText"), Texts().GetText("LOC_UI_FEATURE_NAME_Guilds") + " from level 7");
    EXPECT_EQ(Ui.TextOf("StreetHUD/TopHud/PlayerName"), Root().Player->GetFullName());
    EXPECT_EQ(Ui.TextOf("StreetHUD/TopHud/PlayerLevel"), ToText(Root().Player->Level));
    EXPECT_FALSE(Ui.IsShown("StreetHUD/TopHud/Avatar")) << "the bar names the player, with no picture of a character";
    Picture("StreetHUD-Early");
}

// While the widgets are limited, as the tutorial limits them, the case button stays hidden with the rest, also when
// the promotion's close draws its case again.
TEST_F(HudTest, UnderLimitedWidgetsTheCaseButtonStaysHiddenWhenAPromotionCloses) {
    StartPastTutorial();
    Root().Player->Level = 2;
    Change([](auto& context) { Root().Player->AddXp(70, context, *Root().Cashier); });
    Popups().Close<StreetHUD>();
    Open<StreetHUD>([](StreetHUD& hud) { hud.ToggleLimitedWidgets(true); });
    WaitForPopup<LevelupPopup>();
    Ui.Tap("LevelupPopup/Close");
    Headless.RunFor(0.5);
    EXPECT_EQ(Root().Player->PendingLevels, 0);
    for (const char* hidden : {"StreetHUD/CaseProgressButton", "StreetHUD/MapButton", "StreetHUD/SettingsButton"})
        EXPECT_FALSE(Ui.IsShown(hidden)) << hidden;
}

TEST_F(HudTest, ClosingAPromotionAddsToTheWalletNothingThatItDoesNotShow) {
    StartPastTutorial();
    const auto wallet = [](int64_t now) {
        std::vector<int32_t> amounts;
        for (const Model::CurrencyType type : EnumValues<Model::CurrencyType>())
            amounts.push_back(Root().Cashier->GetCurrencyAmount(type, now));
        return amounts;
    };
    // With a feature and without, and with a ticket and a seal, which are currencies too. The currency that the
    // popup shows comes with the level itself.
    for (const int32_t level : {2, 5, 6, 20}) {
        SCOPED_TRACE(level);
        Root().Player->Level = level - 1;
        Change([&](auto& context) {
            const int32_t xp = Model::PlayerLevelFeatures::GetXpRequiredForLevelup(context.ContentManager, level - 1);
            Root().Player->AddXp(xp, context, *Root().Cashier);
        });
        ReopenHud();
        WaitForPopup<LevelupPopup>();
        Headless.RunFor(0.5);
        if (level == 2) Picture("LevelupPopup-Ticket");
        const int64_t now = Game().Pipeline->Time();
        const std::vector<int32_t> shown = wallet(now);

        Ui.Tap("LevelupPopup/Close");
        WaitUntil([] { return !IsOpen<LevelupPopup>(); }, "the popup to close");
        EXPECT_EQ(wallet(now), shown);
    }
}

TEST_F(HudTest, TheCaseButtonCountsIntelAndRingsOnlyOnTop) {
    StartPastTutorial();
    const auto hud = ReopenHud();
    const auto cases = Root().CaseContainerDynamic.Ref();
    const auto current = cases->GetCurrentCase();
    const auto button = hud->GetComponentInChildren<StreetHudCaseButton>();
    EXPECT_EQ(button->Status(), Status::GatherIntel);

    current->Intel = 7;
    const int32_t required = current->GetNextIntelRequirement(Game().Content());
    Open<HUDReusedComponentsPopup>(
        [&](auto& popup) { popup.ShowCaseProgressionButtonForIntelGathering(cases, current, 2); });
    // The intel bar is a slider that rises from the old intel to the new.
    const auto bar = Ui.Get<Engine::Slider>("HUDReusedComponentsPopup/Intel");
    Headless.RunFor(0.5);
    EXPECT_GT(bar->Value(), 2.f / float(required));
    EXPECT_LT(bar->Value(), 7.f / float(required));
    Headless.RunFor(0.5);
    Picture("HUDReusedComponentsPopup");
    EXPECT_EQ(Ui.TextOf("HUDReusedComponentsPopup/Intel/Value"), Format("7/{0}", required));
    EXPECT_FLOAT_EQ(bar->Value(), 7.f / float(required));
    EXPECT_FLOAT_EQ(Ui.Get<Engine::Image>("HUDReusedComponentsPopup/Intel/Fill")->FillAmount(), 7.f / float(required));

    current->Status = Model::CaseProgressionModel::CaseStatus::JustGotFullIntel;
    hud->UpdateCaseButton();
    Headless.RunFrames(3);
    EXPECT_FALSE(IsRinging());
    Popups().Close<HUDReusedComponentsPopup>();
    Headless.RunFrames(3);
    EXPECT_TRUE(IsRinging());
    Picture("StreetHUD-Call");

    // Hiding the button ends the call, and showing it again calls nobody: a call decided meanwhile shows, and rings
    // from the next refresh of the button on.
    hud->ToggleWidgets(false);
    Headless.RunFrames(3);
    EXPECT_FALSE(IsRinging());
    hud->UpdateCaseButton();
    Headless.RunFrames(3);
    hud->ToggleWidgets(true);
    Headless.RunFrames(3);
    EXPECT_TRUE(Ui.IsShown("StreetHUD/CassunCallingContainer"));
    EXPECT_FALSE(IsRinging());
    hud->UpdateCaseButton();
    Headless.RunFrames(3);
    EXPECT_TRUE(IsRinging());

    // Past its last mission a case has neither a target nor a requirement.
    current->CurrentMissionId = 99;
    current->CaseClosed = true;
    button->UpdateVisualisation(cases, current, Status::TargetLocated);
    Headless.RunFor(0.5);
    EXPECT_FALSE(IsRinging());
    EXPECT_EQ(Ui.Get<Engine::Image>("StreetHUD/Intel/Fill")->FillAmount(), 1);
}

TEST_F(HudTest, TheStreetsCaseButtonShowsTheIntelAsItIsAtOnce) {
    StartPastTutorial();
    const auto hud = ReopenHud();
    Headless.RunFor(1);
    const auto current = Root().CaseContainerDynamic->GetCurrentCase();
    const int32_t required = current->GetNextIntelRequirement(Game().Content());
    // Nothing told it an earlier value, so nothing counts: the amount and the bar stand at the new intel in the frame
    // of the refresh, also when it went down.
    for (const int32_t intel : {3, 1}) {
        SCOPED_TRACE(intel);
        current->Intel = intel;
        hud->UpdateCaseButton();
        Headless.RunFrame();
        ASSERT_EQ(hud->GetComponentInChildren<StreetHudCaseButton>()->Status(), Status::GatherIntel);
        EXPECT_EQ(Ui.TextOf("StreetHUD/Intel/Value"), Format("{0}/{1}", intel, required));
        EXPECT_FLOAT_EQ(Ui.Get<Engine::Slider>("StreetHUD/Intel")->Value(), float(intel) / float(required));
    }

    // The target of the mission shows once it is revealed on the case's route; a route that has revealed nobody yet
    // shows the stand-in.
    const auto portrait = Ui.Get<Engine::Image>("StreetHUD/Target");
    const auto portraits = CharacterRosterIconHolder::Instance();
    const std::string target = current->GetRemainingTargetIds(Game().Content()).front();
    ASSERT_NE(portraits->Get(target).Icon, portraits->Get("missingIcon").Icon);
    current->RevealedTargets.Clear();
    current->RevealedTargets.Add(current->Route, {current->CurrentMissionId - 1});
    hud->UpdateCaseButton();
    Headless.RunFrames(3);
    EXPECT_EQ(portrait->GetSprite(), portraits->Get(target).Icon);
    current->RevealedTargets.Clear();
    hud->UpdateCaseButton();
    Headless.RunFrames(3);
    EXPECT_EQ(portrait->GetSprite(), portraits->Get("missingIcon").Icon);
}

}  // namespace

}  // namespace Testing
