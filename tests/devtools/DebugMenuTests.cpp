/*
 * Runs the game headless and checks its debug menu from the outside: touches, keys and text go in,
 * frames run so that they take effect, and the results are read back from the player model, the
 * menu's nodes, the log and ImGui's windows. A cheat follows one path throughout: open a menu node
 * by its names, type into its fields, press the entry that acts, then compare the model with
 * values saved beforehand. The order matters, because choosing an entry that acts closes the menu,
 * so the next cheat starts again from the path. The last tests leave the menu aside and drive the
 * device names, the log history and the frame-rate meter directly.
 */
#include <imgui_internal.h>

#include "ToolTest.h"
#include "core/text/Strings.h"
#include "devtools/diagnostics/FrameRateMeter.h"
#include "devtools/diagnostics/HUDFPS.h"
#include "devtools/diagnostics/LogCollectors.h"
#include "devtools/menu/CheatCommands.h"
#include "devtools/menu/DeviceModels.h"
#include "engine/platform/Device.h"
#include "engine/platform/Folders.h"
#include "engine/platform/TextInput.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/Host.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "game/shell/ShellSettings.h"
#include "game/shell/popups/SettingsPopup.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/economy/CashierModel.h"
#include "model/player/PlayerLevelFeatures.h"
#include "model/player/PlayerModel.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace Velmora;
using testing::HasSubstr;

using ShippedBuildTest = GameTest;

/// Lists the entries of the menu's current node.
class DebugMenuTest : public ToolTest {
protected:
    // Needs an open menu: CurrentNode() is null while the menu is closed, and it is dereferenced
    // here without a check.
    static List<std::string> Entries() {
        List<std::string> names;
        for (const MenuNode& item : Menu().CurrentNode()->Children) names.Add(item.Name);
        return names;
    }
};

// Built on GameTest rather than ToolTest, so there is no menu to open. The log is still collected,
// by a component in the scene.
TEST_F(ShippedBuildTest, HasNoMenuAndKeepsItsLog) {
    StartNewPlayer();
    Console::Log("remember me");
    Headless.RunFrames(2);

    EXPECT_FALSE(DebugMenu::Instance());
    EXPECT_FALSE(HUDFPS::Instance()) << "A configuration without ShowDebugFPS has no frame-rate overlay";
    EXPECT_THAT(Scenes::FindComponent<TestBuildFeedback>()->History.GetLogMessageBody(), HasSubstr(" Log remember me"));
}

TEST_F(DebugMenuTest, OpensOverTheGameAndScrolls) {
    Open<SettingsPopup>();
    // The button's point is taken before the menu covers it. The later tap goes to that same
    // point, and the popup staying open shows that the menu took the tap.
    const Vec2 closeButton = Ui.Aim("SettingsPopup/Close");
    for (const int finger : {1, 2, 3}) {
        // Checked before each new finger, so one and two resting fingers, given two frames each,
        // are shown not to open the menu.
        EXPECT_FALSE(Menu().CurrentNode());
        Input::Feed(TouchEvent{.Finger = finger, .Position = {900, 540}});
        Headless.RunFrames(2);
    }
    ASSERT_TRUE(Menu().CurrentNode());
    for (const int finger : {1, 2, 3}) Input::Feed(TouchEvent{TouchEvent::Kind::Ended, finger, {900, 540}});
    Picture("DebugMenu");
    Ui.TapAt(closeButton);
    EXPECT_TRUE(IsOpen<SettingsPopup>());
    PressWithAlt(Key::D);
    EXPECT_FALSE(Menu().CurrentNode());

    std::string chosen;
    // The reference stays valid while the entries are added, because they go into the children of
    // "Numbers" and not into the list that holds "Numbers" itself.
    MenuNode& numbers = std::ranges::find(Menu().Root().Children, "Probes", &MenuNode::Name)->Add("Numbers");
    const auto choose = [&chosen](const std::string& name) { chosen = name; };
    // Six entries more than GetMaxItems() make the list too long to show at once, so the scroll
    // cell has something to do.
    for (int i = 0; i < DebugMenu::GetMaxItems() + 6; ++i) numbers.Add(ToText(i), choose);
    ChooseInMenu({"Probes", "Numbers"});
    // The path starts with the root's own name, which carries the version text, and joins the
    // nodes below it with " : ".
    EXPECT_EQ(Menu().CurrentNode()->GetPath(), "Velmora 1.0.0 (build development) KEP version: 0 : Probes : Numbers");
    for (int i = 0; i < 2; ++i) ClickCell(8, DebugMenu::GetMaxItems() - 1);
    // The names count from 0, so finding "6" in row 1 shows that the two presses really moved the
    // list. Choosing it passes the entry's name to the callback and closes the menu.
    ClickCell(0, 1);
    EXPECT_EQ(chosen, "6");
    EXPECT_FALSE(Menu().CurrentNode());
}

TEST_F(DebugMenuTest, OpensOnlyWhenExactlyThreeFingersRest) {
    // Gives each finger a fixed place of its own: finger 1 at x 400, finger 4 at x 700. A Moved
    // event therefore repeats the place where the finger began.
    const auto touch = [](TouchEvent::Kind kind, int finger) {
        Input::Feed(TouchEvent{kind, finger, {300.f + 100 * finger, 540}});
    };
    for (const int fingers : {2, 4}) {
        // The touches are fed together before a frame runs. With a frame between them, the round
        // of four would pass through a moment with three resting fingers, which opens the menu.
        for (int finger = 1; finger <= fingers; ++finger) touch(TouchEvent::Kind::Began, finger);
        Headless.RunFrames(5);
        EXPECT_FALSE(Menu().CurrentNode()) << fingers << " fingers";
        // Lifting the fingers and running two frames lets the next round start with none down.
        for (int finger = 1; finger <= fingers; ++finger) touch(TouchEvent::Kind::Ended, finger);
        Headless.RunFrames(2);
    }

    for (const int finger : {1, 2, 3}) touch(TouchEvent::Kind::Began, finger);
    for (int frame = 0; frame < 5; ++frame) {
        // Finger 2 reports x 500 both when it begins and here, so it is the Moved event itself,
        // not a distance covered, that counts as not resting. It is fed anew before each of the
        // five frames.
        touch(TouchEvent::Kind::Moved, 2);
        Headless.RunFrame();
    }
    EXPECT_FALSE(Menu().CurrentNode()) << "One of the three moves";
    // One frame without a Moved event is enough to open the menu, with the fingers still down from
    // before.
    Headless.RunFrame();
    EXPECT_TRUE(Menu().CurrentNode()) << "All three rest";
}

TEST_F(DebugMenuTest, AltZSavesTheScreenBesideTheSavedGame) {
    // The file's name holds the time of the picture, so clock readings on both sides of the key
    // press bracket the number without needing its exact value.
    const int64_t before = WallClock::FileTime();
    PressWithAlt(Key::Z);
    const int64_t after = WallClock::FileTime();
    List<int64_t> moments;
    for (const auto& file : std::filesystem::directory_iterator(Folders::PersistentData() / "Screenshots")) {
        const std::string name = file.path().filename().string();
        // "Screenshot_" is 11 characters and ".png" is 4, which leaves size - 15 for the number:
        // "Screenshot_123.png" has 18 characters, so 3 are read from position 11. Testing both
        // ends first keeps other files away from the parser.
        if (name.starts_with("Screenshot_") && name.ends_with(".png"))
            moments.Add(Core::Strings::ParseInt64(name.substr(11, name.size() - 15)));
    }
    ASSERT_EQ(moments.Count(), 1);
    EXPECT_GE(moments[0], before);
    EXPECT_LE(moments[0], after);
}

TEST_F(DebugMenuTest, AltUDoesNothingWithoutAFrameRateOverlay) {
    // Saved because the shortcut can change the target rate where an overlay exists; here it has
    // to stay what it was.
    const int rate = Host::TargetFrameRate();
    ChooseInMenu({"Diagnostics", "Frame rate"});
    PressWithAlt(Key::U);
    EXPECT_FALSE(HUDFPS::Instance());
    EXPECT_EQ(Host::TargetFrameRate(), rate);
}

class FrameRateTest : public DebugMenuTest {
    // The overlay exists only in a configuration that asks for it, so the request is made here, in
    // the fixture's configuration hook, and not in the test's body.
    void Configure(Kestrix::Sdk::BuildConfiguration& build) override { ShowFrameRate(build); }
};

TEST_F(FrameRateTest, AltUTogglesTheShownOverlayWhoseRateIsRealThroughPausesAndSlowMotion) {
    ASSERT_TRUE(HUDFPS::Instance());
    EXPECT_TRUE(HUDFPS::Instance()->IsEnabled()) << "The configuration shows it from the start";
    PressWithAlt(Key::U);
    EXPECT_FALSE(HUDFPS::Instance()->IsEnabled());
    PressWithAlt(Key::U);
    EXPECT_TRUE(HUDFPS::Instance()->IsEnabled());
    EXPECT_EQ(Host::TargetFrameRate(), 30);
    // The steps build on each other: P stops time, the first S goes from there to a quarter of the
    // speed, and the second S returns to full speed. A different order would give different
    // scales.
    for (const auto& [key, scale] : {std::pair(Key::P, 0.f), {Key::S, 0.25f}, {Key::S, 1.f}}) {
        PressWithAlt(key);
        EXPECT_EQ(Time::Scale(), scale);
        Headless.RunFrames(10);
    }
    // The reading stays "--" until a second of game time has been counted, and the paused frames
    // add nothing to it.
    WaitUntil([] { return HUDFPS::Instance()->Reading() != "--"; });
    // Compared with the unscaled frame time, since a rate taken from scaled time would come out
    // four times too high at a quarter of the speed.
    EXPECT_EQ(HUDFPS::Instance()->Reading(), Format("{0:F1} fps", 1 / Time::UnscaledDelta()));
    // A box of 70 by 20 pixels at the top, its left edge 25 pixels left of the middle.
    const ImGuiWindow* box = ImGui::FindWindowByName("Frame rate");
    ASSERT_TRUE(box);
    EXPECT_EQ(std::tuple(box->Pos.x, box->Pos.y, box->Size.x, box->Size.y),
              std::tuple(float(Screen::Width()) / 2 - 25, 2.f, 70.f, 20.f));
    Picture("HUDFPS");
}

TEST_F(DebugMenuTest, TheConsoleShowsWhatWasLoggedWhileItWasHidden) {
    // Logged before the console is opened, so it can only appear there if the history was already
    // collecting.
    Console::LogWarning("before the console");
    ChooseInMenu({"Diagnostics", "Log console"});
    const auto console = Scenes::FindComponent<DebugLogHUD>();
    ASSERT_TRUE(console);
    EXPECT_THAT(console->History.GetLogMessageBody(), HasSubstr("Warning before the console"));
    Picture("DebugLogHUD");

    Click(40, 1042);
    // The click switches the console's object off and does not destroy it, so the component can
    // still be asked for its owner.
    EXPECT_FALSE(console->Owner().IsActiveSelf());
}

TEST_F(DebugMenuTest, TheConsoleMovesOnlyByTheStripAlongItsTopAndKeepsItsSize) {
    ChooseInMenu({"Diagnostics", "Log console"});
    const ImGuiWindow* console = ImGui::FindWindowByName("Console");
    ASSERT_TRUE(console);
    // Reads the live window at each call, so it gives the place after the latest drag and not a
    // copy from the start.
    const auto place = [console] {
        return std::tuple(console->Pos.x, console->Pos.y, console->Size.x, console->Size.y);
    };
    const float width = float(Screen::Width()) - 40, height = float(Screen::Height()) - 40;
    EXPECT_EQ(place(), std::tuple(20.f, 20.f, width, height));
    // From the top left, in pixels.
    const auto drag = [this](float x, float y, float byX, float byY) {
        // ImGui measures y from the top and the pointer from the bottom, so y is flipped: on a
        // screen 1080 pixels high, 30 from the top becomes 1050.
        const auto at = [](float x, float y) { return Vec2{x, float(Screen::Height()) - y}; };
        // The pointer arrives before the button goes down and travels while it is held, so that
        // ImGui sees a drag and not a jump. The frames after the release let the window settle
        // before it is measured.
        Ui.MoveTo(at(x, y), 2);
        Ui.PressAt(at(x, y));
        Ui.MoveTo(at(x + byX, y + byY), 4);
        Ui.Release();
        Headless.RunFrames(2);
    };
    drag(960, 500, -200, -200);
    EXPECT_EQ(place(), std::tuple(20.f, 20.f, width, height)) << "dragged by its list";
    // Four pixels inside the corner, where ImGui would let a resizable window be pulled smaller.
    drag(20 + width - 4, 20 + height - 4, -400, -400);
    EXPECT_EQ(place(), std::tuple(20.f, 20.f, width, height)) << "dragged by its bottom right corner";
    // The window's top is at 20, so y 30 is ten pixels into the strip. The two drags before left
    // it in place, hence 20 + 100 = 120 and 20 + 40 = 60, with the size unchanged.
    drag(960, 30, 100, 40);
    EXPECT_EQ(place(), std::tuple(120.f, 60.f, width, height)) << "dragged by its top";
}

TEST_F(DebugMenuTest, TheFieldsReadTheirNumbersOrTheirDefaults) {
    ChooseInMenu({"Cheats", "Add character"});
    const Shared<Model::CharacterModel> anyone = Root().CharacterInventoryDynamic->Inventory.front();
    // The menu is at "Add character", so the gacha's rarity field has not been shown yet and its
    // reader has to fall back to the default.
    EXPECT_EQ(Menu().GetGachaCharacterRarity(), 1) << "A field that has never been drawn";
    Picture("DebugMenu-Fields");

    // One field, the text put into it and the number its reader should return. An empty Expected
    // means that the text gives no number. Where Typed equals Label, the field holds just its own
    // prompt.
    struct Case {
        const char* Label;
        const char* Typed;
        std::function<Optional<int32_t>()> Reader;
        Optional<int32_t> Expected;
    };
    // The menu fills both numbers by reference. The comma operator makes the call first and then
    // yields the one wanted here; the lambda below does the same for the rarity.
    const auto level = [] {
        int32_t rarity = 0, level = 0;
        return Menu().GetLevelAndRarity(rarity, level), level;
    };
    const auto rarity = [] {
        int32_t rarity = 0, level = 0;
        return Menu().GetLevelAndRarity(rarity, level), rarity;
    };
    const auto energy = [] { return Menu().GetEnergyAmount(); };
    const auto playerLevel = [] { return Menu().GetLevelAmount(); };
    const auto gacha = [] { return Menu().GetGachaCharacterRarity(); };
    // The readers only parse: spaces around a number are dropped, "12x" gives nothing rather than
    // 12, and zero and negative numbers come through as typed. Ranges are judged later, when the
    // cheat is run.
    const List<std::pair<List<std::string>, List<Case>>> fields{
        {{"Cheats", "Add character"},
         {{"Character level (default = 1)...", "Character level (default = 1)...", level, 1},
          {"Character level (default = 1)...", " 7 ", level, 7},
          {"Character level (default = 1)...", "0", level, 0},
          {"Character rarity (default = 1)...", "-2", rarity, -2},
          {"Character rarity (default = 1)...", "3", rarity, 3}}},
        {{"Cheats", "Energy"},
         {{"Set energy value...", "Set energy value...", energy, {}},
          {"Set energy value...", "0", energy, 0},
          {"Set energy value...", "-5", energy, -5},
          {"Set energy value...", "12x", energy, {}}}},
        {{"Cheats", "Level"}, {{"Set level...", "4", playerLevel, 4}, {"Set level...", "-1", playerLevel, -1}}},
        {{"Cheats", "Pull gacha"},
         {{"Rarity (default = 1)...", "Rarity (default = 1)...", gacha, 1},
          {"Rarity (default = 1)...", "0", gacha, 0},
          {"Rarity (default = 1)...", "-3", gacha, -3},
          {"Rarity (default = 1)...", "4", gacha, 4}}},
    };
    // Cell (0, 0) leads one level up and finally out of the menu, so pressing it until no node is
    // current lets the next path start from a closed menu.
    for (const auto& [path, cases] : fields) {
        while (Menu().CurrentNode()) ClickCell(0, 0);
        ChooseInMenu(path);
        for (const Case& field : cases) {
            TypeInto(field.Label, field.Typed);
            EXPECT_EQ(field.Reader(), field.Expected) << field.Label << " holding \"" << field.Typed << '"';
        }
    }
    EXPECT_EQ(Root().CharacterInventoryDynamic->Inventory.front(), anyone) << "Typing changes nothing";
}

TEST_F(DebugMenuTest, CheatsSetTheEnergyAndTheLevelAndGrantCharacters) {
    Model::CashierModel& cashier = *Root().Cashier;
    // What the levels passed on the way to 15 give, each in its own currency, on top of what the wallet holds.
    std::map<Model::CurrencyType, int32_t> wallet;
    // Starts one above the present level, whose reward is not granted again. The map adds up
    // levels that pay in the same currency, and levels without a reward are passed over.
    for (int32_t level = Root().Player->Level + 1; level <= 15; ++level) {
        if (const auto grant = Model::PlayerLevelFeatures::GetCurrencyRewards(Game().Content(), level))
            wallet[grant->Currency] += grant->Amount;
    }
    // An empty map would let the comparison after the level cheat pass without comparing anything.
    ASSERT_FALSE(wallet.empty());
    // The balances are added before the cheats run, which turns the sums into the expected final
    // amounts. Energy is set to 75 in between, so the sums hold only while no level on the way
    // grants Gas.
    for (auto& [currency, amount] : wallet) amount += cashier.GetCurrencyModel(currency)->Value;
    ChooseInMenu({"Cheats", "Energy"});
    TypeInto("Set energy value...", "75");
    Picture("DebugMenu-Energy");
    Press("Set energy");
    EXPECT_FALSE(Menu().CurrentNode());
    EXPECT_EQ(cashier.GetCurrencyModel(Model::CurrencyType::Gas)->Value, 75) << "Above the maximum too";

    ChooseInMenu({"Cheats", "Level"});
    TypeInto("Set level...", "15");
    Press("Set level");
    EXPECT_EQ(Root().Player->Level, 15);
    EXPECT_EQ(Root().Player->CurrentLevelXP, 0);
    for (const auto& [currency, amount] : wallet)
        EXPECT_EQ(cashier.GetCurrencyModel(currency)->Value, amount) << "Each level's reward, " << EnumName(currency);

    ChooseInMenu({"Cheats", "Level"});
    // The level can go down as well as up, and the rewards were compared before this step.
    TypeInto("Set level...", "3");
    Press("Set level");
    EXPECT_EQ(Root().Player->Level, 3);
    ChooseInMenu({"Cheats", "Level"});
    TypeInto("Set level...", "99");
    Press("Set level");
    // A level beyond the table is not refused: 99 ends at 30. Levels below 1 are refused instead.
    EXPECT_EQ(Root().Player->Level, 30) << "The last level of the table";

    const auto& roster = Root().CharacterInventoryDynamic->Inventory;
    const int owned = roster.Count();
    ChooseInMenu({"Cheats", "Add character"});
    // The first two entries are the level and rarity fields, so index 2 is the first character.
    // Its id is read from the menu, and the same text is both the entry to press and the id
    // expected in the roster.
    const std::string id = Entries()[2];
    TypeInto("Character level (default = 1)...", "15");
    TypeInto("Character rarity (default = 1)...", "3");
    Press(id);
    // Asserted before back() is read, since without the new character the checks below would
    // describe an older one.
    ASSERT_EQ(roster.Count(), owned + 1);
    EXPECT_EQ(roster.back()->GetId(), id);
    EXPECT_EQ(roster.back()->Progression->Level, 15) << "The highest level of rarity 3";
    EXPECT_EQ(roster.back()->Progression->Rarity, 3);
}

TEST_F(DebugMenuTest, TheStreetsButtonsOpenAndLockAtOnceAtTheLevelThatACheatSets) {
    // Names the locks now shown, in a fixed order, so a result can be compared with a whole list
    // as well as counted.
    const auto locked = [this] {
        List<std::string> shown;
        for (const char* lock : {"TimedMissionsButton/Lock", "DailyDungeonsButton/Lock", "GuildButton/LockedContainer"})
            if (Ui.IsShown(Format("StreetHUD/{0}", lock))) shown.Add(lock);
        return shown;
    };
    const auto setLevel = [this](const char* level) {
        ChooseInMenu({"Cheats", "Level"});
        TypeInto("Set level...", level);
        Press("Set level");
        // One more frame lets the street's buttons follow the changed level before they are looked
        // at.
        Headless.RunFrame();
    };
    // The starting player has to be past these locks, otherwise the locks seen at level 1 would
    // not prove that the cheat closed them.
    ASSERT_THAT(locked(), testing::IsEmpty());

    setLevel("1");
    Picture("StreetHUD-AfterTheLevelCheat");
    EXPECT_EQ(Ui.TextOf("StreetHUD/PlayerLevel"), "1");
    EXPECT_EQ(locked().Count(), 3) << Strings::Join(locked(), ", ");
    EXPECT_FALSE(Ui.Get<Button>("StreetHUD/DailyDungeonsButton")->Interactable());
    setLevel("6");
    // Marks the border: at level 6 only the guild is still locked, and level 7 opens it.
    EXPECT_EQ(locked(), List<std::string>{"GuildButton/LockedContainer"});
    setLevel("7");
    EXPECT_THAT(locked(), testing::IsEmpty());
    EXPECT_TRUE(Ui.Get<Button>("StreetHUD/DailyDungeonsButton")->Interactable());
}

/// A character's stats are read from its curve's row whenever it is shown, so one without a row would break the roster
/// for good.
TEST_F(DebugMenuTest, ACheatThatCouldNotBeCarriedOutIsRefusedAndChangesNothing) {
    const auto& roster = Root().CharacterInventoryDynamic->Inventory;
    const int owned = roster.Count();
    // Taken along with the roster, the energy and the level, so a reward entry left behind by a
    // refused cheat would show even if nothing visible had been granted.
    const int64_t entries = Root().Cashier->RewardEntryCount;
    const int32_t energy = Root().Cashier->GetCurrencyModel(Model::CurrencyType::Gas)->Value;
    const int32_t level = Root().Player->Level;
    // A menu path, the fields to fill, the entry to press and a part of the notice expected. The
    // notice is matched as a substring, so a case may leave out its beginning.
    struct Case {
        List<std::string> Menu;
        List<std::pair<std::string, std::string>> Typed;
        std::string Entry;
        const char* Refusal;
    };
    const auto character = [](const char* level, const char* rarity, const char* refusal) {
        return Case{{"Cheats", "Add character"},
                    {{"Character level (default = 1)...", level}, {"Character rarity (default = 1)...", rarity}},
                    "0011_Character_ConstablePike",
                    refusal};
    };
    // The highest level depends on the rarity: level 30 fails at rarity 5, which ends at 25, while
    // rarity 1 ends at 10. The other cheats have one fixed bound each.
    const Case cases[] = {
        character("30", "5", "At rarity 5 the levels are 1 to 25, not 30"),
        character("1", "6", "0011_Character_ConstablePike has rarities 1 to 5, not 6"),
        character("1", "25", "has rarities 1 to 5, not 25"),
        character("0", "1", "At rarity 1 the levels are 1 to 10, not 0"),
        {{"Cheats", "Pull gacha"}, {{"Rarity (default = 1)...", "6"}}, "Street", "The highest rarity is 5, not 6"},
        {{"Cheats", "Energy"}, {{"Set energy value...", "-5"}}, "Set energy", "Energy cannot be negative, not -5"},
        {{"Cheats", "Level"}, {{"Set level...", "0"}}, "Set level", "The lowest level is 1, not 0"},
    };
    for (const Case& cheat : cases) {
        ChooseInMenu(cheat.Menu);
        for (const auto& [field, typed] : cheat.Typed) TypeInto(field, typed);
        Press(cheat.Entry);
        // The loop walks the array by reference, so the address equals the array's start for the
        // first case only, and just that notice is given a picture name. Taking the notice each
        // time keeps it from being matched by the next case.
        EXPECT_THAT(TakeNotice(&cheat == cases ? "NotificationPopup-CheatRefused" : ""), HasSubstr(cheat.Refusal));
        EXPECT_EQ(roster.Count(), owned) << cheat.Refusal;
        EXPECT_EQ(Root().Cashier->RewardEntryCount, entries) << cheat.Refusal;
        EXPECT_EQ(Root().Cashier->GetCurrencyModel(Model::CurrencyType::Gas)->Value, energy) << cheat.Refusal;
        EXPECT_EQ(Root().Player->Level, level) << cheat.Refusal;
        // A refusal leaves the session running; the game is not restarted over it.
        EXPECT_TRUE(Game().PipelineActive) << cheat.Refusal;
    }

    // Sent by other means, the command refuses before it changes anything.
    Change([&](Lumo::Sdk::ModelCommandContext& context) {
        AddCharacterDebugCommand command(Game().VelmoraModel, "0011_Character_ConstablePike", 30, 5);
        // The exception is caught inside the callback, so it does not travel through Change, and
        // the roster is compared afterwards.
        EXPECT_THROW(command.Execute(context), ArgumentOutOfRangeException);
    });
    EXPECT_EQ(roster.Count(), owned);
}

/// As a player types: into the field as it first shows, one key at a time, or by pasting, without clearing it first.
TEST_F(DebugMenuTest, AFieldTakesWhatIsTypedOrPastedIntoItAsItFirstShows) {
    ChooseInMenu({"Cheats", "Level"});
    Picture("DebugMenu-Level");
    // Puts the cursor in the field while it still shows its prompt. Had the prompt stayed in front
    // of the typed keys, the text would not parse as 14.
    Press("Set level...");
    for (const char* key : {"1", "4"}) {
        Input::Feed(TextEvent{key});
        Headless.RunFrame();
    }
    Press("Set level");
    EXPECT_EQ(Root().Player->Level, 14);

    Clipboard::SetText("33");
    ChooseInMenu({"Cheats", "Energy"});
    Press("Set energy value...");
    Ui.PressKey(Key::V, {.Control = true});
    Input::Feed(KeyEvent{.Code = Key::Control});
    Headless.RunFrames(2);
    Press("Set energy");
    EXPECT_EQ(Root().Cashier->GetCurrencyModel(Model::CurrencyType::Gas)->Value, 33);
}

TEST_F(DebugMenuTest, PullsAGachaAtTheTypedRarityAndGrantsWhatItGave) {
    const auto& roster = Root().CharacterInventoryDynamic->Inventory;
    const int owned = roster.Count();
    ChooseInMenu({"Cheats", "Pull gacha"});
    // Checks the whole list in order: the rarity field first, then one entry for each gacha.
    EXPECT_EQ(Entries(), (List<std::string>{"Rarity (default = 1)...", "Street", "Sealed"}));
    TypeInto("Rarity (default = 1)...", "4");
    Press("Street");
    // The recruit does not arrive in the same step as the press, so frames run until the roster
    // has grown.
    WaitUntil([&] { return roster.Count() == owned + 1; }, "the recruit");
    EXPECT_EQ(roster.back()->Progression->Rarity, 4) << "Street recruits are seldom of rarity 4 otherwise";
    // The reward has to be consumed, not left waiting, and marked as coming from a debug action.
    EXPECT_TRUE(Root().Cashier->RewardEntries.back()->IsConsumed());
    EXPECT_EQ(Root().Cashier->RewardEntries.back()->RewardSource, Model::RewardSource::Debug);
}

/// While the game reloads, the menu stays open over it with no player behind it, for a few frames.
TEST_F(DebugMenuTest, ACheatWhileTheGameReloadsIsNotSent) {
    ChooseInMenu({"Cheats", "Pull gacha"});
    Game().Reload();
    WaitUntil([] { return !Game().VelmoraModel; }, "the session to be dropped");
    // Invoked on the node directly, so no frames of a click pass between the model's disappearance
    // and the action; the reload could otherwise finish first.
    std::ranges::find(Menu().CurrentNode()->Children, "Street", &MenuNode::Name)->InvokeAction();
    EXPECT_TRUE(Logged.Mentions("The game has not loaded yet"));
    WaitUntil([] { return Game().PipelineActive && Game().IsReadyToEnter(); }, "the game to come back");
}

TEST_F(DebugMenuTest, ListsTheStoredDevicesAndLogsInAsTheChosenOne) {
    const std::string current = Preferences::GetString(ShellPreferences::DeviceToken);
    const std::string other = "QkJCQkJCQkJCQkJCQkJCQkJCQkI=";
    // Devices are stored as numbered pairs of id and name. Number 2 is left out on purpose, so
    // that number 3 lies behind a gap.
    for (const auto& [key, value] : {std::pair("USERID_0", other),
                                     {"USERNAME_0", "Bob"},
                                     {"USERID_1", current},
                                     {"USERNAME_1", "Marlow"},
                                     {"USERNAME_3", "Nobody"}})
        Preferences::SetString(key, value);
    ChooseInMenu({"Diagnostics", "Devices"});
    // An entry shows the number, the name, and the first six and last four characters of the
    // token; "***" marks the device in use.
    EXPECT_EQ(Entries(), (List<std::string>{
                             "0 Bob QkJCQk...QkI=",
                             Format("1 Marlow {0}...{1} ***", current.substr(0, 6), current.substr(current.size() - 4)),
                             "Clear device tokens"}));
    Picture("DebugMenu-Devices");

    const std::string player = Root().Player->GetFullName();
    Press(Entries()[1]);
    // Checked at once: if the old session were still active, the wait that follows could end
    // before the restart had begun.
    EXPECT_FALSE(Game().PipelineActive) << "The game starts again";
    WaitUntil([] { return Game().PipelineActive && Game().IsReadyToEnter(); }, "the game to come back");
    EXPECT_EQ(Root().Player->GetFullName(), player);
    EXPECT_EQ(Preferences::GetString(ShellPreferences::DeviceToken), current);

    ChooseInMenu({"Diagnostics", "Devices", "Clear device tokens"});
    for (const char* key : {"USERID_0", "USERNAME_0", "USERID_1", "USERNAME_1"}) EXPECT_FALSE(Preferences::HasKey(key));
    EXPECT_TRUE(Preferences::HasKey("USERNAME_3")) << "Beyond the first gap nothing is listed";
    // Reopened because clearing closed the menu; the list is then built from what is left in the
    // preferences.
    ChooseInMenu({"Diagnostics", "Devices"});
    EXPECT_EQ(Entries(), List<std::string>{"Clear device tokens"});
}

TEST_F(DebugMenuTest, ShowsWhereSupportFindsThePlayer) {
    const std::string service = ShellSettings::Instance()->SupportServiceKey;
    ChooseInMenu({"Diagnostics", "Support"});
    EXPECT_EQ(Menu().CurrentNode()->Name, "Support") << "A display node is shown, not run";
    EXPECT_FALSE(DebugMenu::GetSupportDeskToken());
    // Without a token the address simply ends after the service's name and its slash.
    EXPECT_EQ(DebugMenu::GetPlayerDashboardUrl(), "http://velmora-localhost/players/" + service + "/");

    Game().ServiceTokens.Set(service, "c7f2-91");
    Headless.RunFrames(2);
    Picture("DebugMenu-Support");
    // The token was set while the menu was open, and the opened address contains it, so the link
    // is not fixed at the moment the node is entered.
    ClickCell(0, 4);
    EXPECT_EQ(Headless.Device.OpenedUrls,
              std::vector<std::string>{"http://velmora-localhost/players/" + service + "/c7f2-91"});
    EXPECT_TRUE(Menu().CurrentNode()) << "Its content does not close the menu";
}

TEST_F(DebugMenuTest, TheTexturePanelOutlivesTheMenuWithoutTakingTheGamesInput) {
    Open<SettingsPopup>();
    ChooseInMenu({"Diagnostics", "Texture memory"});
    EXPECT_FALSE(Menu().CurrentNode());
    ASSERT_EQ(Menu().Output(), DebugMenu::OutputType::Textures);
    Headless.RunFrames(2);
    const ImVector<ImGuiWindow*>& windows = ImGui::GetCurrentContext()->Windows;
    // ImGui puts the parent's name in front of a child window's name and an id behind it, so the
    // panel is found by its prefix and not by its full name.
    const auto panel = std::find_if(windows.begin(), windows.end(), [](const ImGuiWindow* window) {
        return std::string_view(window->Name).starts_with("Debug menu/Output");
    });
    ASSERT_NE(panel, windows.end());
    EXPECT_EQ(std::tuple((*panel)->Pos.x, (*panel)->Pos.y, (*panel)->Size.x, (*panel)->Size.y),
              std::tuple(80.f, 50.f, 600.f, float(Screen::Height()) - 100));
    Picture("DebugMenu-Textures");
    // The tap has to reach the popup although the panel is still drawn, unlike with the open menu,
    // which keeps taps for itself.
    Ui.Tap("SettingsPopup/Close");
    WaitUntil([] { return !IsOpen<SettingsPopup>(); }, "the settings to close");

    Ui.PressKey(Key::F12);
    EXPECT_EQ(Menu().Output(), DebugMenu::OutputType::None) << "Opening the menu hides the panel";
}

TEST(DeviceModelTest, NamesAppleDevicesAndLeavesOthersAsTheyAre) {
    // An identifier missing from the table comes back unchanged, even one of Apple's form such as
    // "iPad4,3", and so does an empty one.
    for (const auto& [identifier, name] : {std::pair("iPad2,4", "iPad 2"),
                                           {"iPhone5,4", "iPhone 5c (UK+Europe+Asia+China)"},
                                           {"iPod5,1", "iPod Touch (5 Gen)"},
                                           {"iPad4,3", "iPad4,3"},
                                           {"SM-G991B", "SM-G991B"},
                                           {"", ""}})
        EXPECT_EQ(DeviceModelName(identifier), name) << identifier;
    EXPECT_EQ(DebugMenu::GetDeviceModel(), Device::Model()) << "A desktop is no Apple device";
}

using LogHistoryTest = EngineTest;

TEST_F(LogHistoryTest, CollapsesRepeatsAndDropsTheOldest) {
    LogHistory history;
    history.Limit = 4;
    for (const char* message : {"old", "A", "A", "A", "B", "B"}) history.Add({LogType::Log, message, "here"});
    // Six messages went into a history limited to 4: the oldest is gone from the text, and the two
    // Bs share one line headed "(2)", while a line without a count stands for a single entry.
    EXPECT_EQ(history.GetLogMessageBody(), "0 Log A here\n(2) 0 Log B here\n");

    history.Collapse = false;
    // A limit of 0 does not empty the history: the next message is added and the earlier lines
    // remain.
    history.Limit = 0;
    history.Add({LogType::Log, "C", ""});
    EXPECT_EQ(history.Lines().Count(), 6);
}

using FrameRateMeterTest = EngineTest;

TEST_F(FrameRateMeterTest, ReadsTheRealRateOncePerSecondOfGameTimeAndSkipsPausedFrames) {
    FrameRateMeter meter;
    const auto readingsOver = [&](int frames, double seconds) {
        int readings = 0;
        for (int i = 0; i < frames; ++i) {
            Headless.RunFrame(seconds);
            // Called once after each frame, since the meter takes the times of the frame just run.
            // It reports whether that frame completed a reading, and the sum counts those.
            readings += meter.CountFrame();
        }
        return readings;
    };
    // Slow paused frames would pull the average down.
    Time::SetScale(0);
    EXPECT_EQ(readingsOver(20, 0.1), 0);
    EXPECT_EQ(meter.Reading(), "--");

    // At a quarter of the speed a second of game time takes four real ones.
    Time::SetScale(0.25f);
    // At a quarter of the speed a frame of 1/32 s adds 1/128 s of game time, so 127 frames stay
    // just short of a second and the 128th completes it. These are powers of two, so the sum is
    // exact.
    EXPECT_EQ(readingsOver(127, 1.0 / 32), 0);
    EXPECT_EQ(readingsOver(1, 1.0 / 32), 1);
    // 128 frames in 4 real seconds make 32. Had the 20 paused frames and their 2 seconds counted,
    // it would be 148 / 6, about 24.7.
    EXPECT_EQ(meter.Reading(), "32.0 fps");
    // The scale is shared by the whole process, so it is put back for the tests that run later.
    Time::SetScale(1);
}

}  // namespace
}  // namespace Testing
